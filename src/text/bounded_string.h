// A text field with a fixed maximum length, stored in place. Assigning or appending a longer
// text keeps only the first N characters, so "longer text is cut" lives here and nowhere else.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

template <std::size_t N>
class BoundedString {
 public:
  static constexpr std::size_t kCapacity = N;

  BoundedString() = default;
  BoundedString(std::string_view text) { Assign(text); }  // NOLINT: cuts like an assignment

  BoundedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  BoundedString& operator+=(std::string_view text) {
    const std::size_t room = N - size_;
    const std::size_t take = text.size() < room ? text.size() : room;
    text.copy(data_.data() + size_, take);
    size_ += take;
    return *this;
  }

  void Assign(std::string_view text) {
    size_ = text.size() < N ? text.size() : N;
    text.copy(data_.data(), size_);
  }
  void Clear() { size_ = 0; }

  std::string_view View() const { return {data_.data(), size_}; }
  std::string Str() const { return std::string(View()); }
  operator std::string_view() const { return View(); }  // NOLINT: reads like a string

  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return data_[i]; }

  friend bool operator==(const BoundedString& a, const BoundedString& b) {
    return a.View() == b.View();
  }
  friend bool operator==(const BoundedString& a, std::string_view b) { return a.View() == b; }

 private:
  std::array<char, N> data_{};
  std::size_t size_ = 0;
};

}  // namespace text
