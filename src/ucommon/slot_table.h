// A fixed table whose slots are numbered from 1, as the program's data tables are everywhere:
// slot 1 is the first entry. The shift to the array's 0-based index happens here and nowhere else.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace ucommon {

template <typename T, std::size_t N>
class SlotTable {
 public:
  static constexpr std::size_t kSlots = N;

  T& operator()(std::size_t slot) {
    assert(slot >= 1 && slot <= N);
    return slots_[slot - 1];
  }
  const T& operator()(std::size_t slot) const {
    assert(slot >= 1 && slot <= N);
    return slots_[slot - 1];
  }

  // Every slot back to its empty value.
  void Clear() { slots_.fill(T{}); }

  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::array<T, N> slots_{};
};

}  // namespace ucommon
