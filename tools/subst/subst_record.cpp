#include "subst/subst_record.h"

#include <algorithm>

namespace tools {
namespace {

constexpr std::size_t kFieldSize = 1 + kSubstFieldChars;

void AppendField(std::string_view text, std::string& out) {
  const std::size_t length = std::min(text.size(), kSubstFieldChars);
  out += static_cast<char>(length);
  out.append(text.substr(0, length));
  out.append(kSubstFieldChars - length, '\0');
}

SubstField ReadField(std::string_view bytes) {
  SubstField field;
  field.lengthByte = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = std::min<std::size_t>(field.lengthByte, kSubstFieldChars);
  field.text = std::string(bytes.substr(1, length));
  const std::string_view rest = bytes.substr(1 + length, kSubstFieldChars - length);
  field.zeroPadded = std::all_of(rest.begin(), rest.end(), [](char c) { return c == '\0'; });
  return field;
}

}  // namespace

void AppendSubstRecord(const SubstPair& pair, std::string& out) {
  AppendField(pair.designation, out);
  AppendField(pair.substitute, out);
}

SubstRecord ReadSubstRecord(std::string_view bytes) {
  return {ReadField(bytes.substr(0, kFieldSize)), ReadField(bytes.substr(kFieldSize, kFieldSize))};
}

}  // namespace tools
