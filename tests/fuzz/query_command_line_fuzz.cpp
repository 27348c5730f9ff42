// Feeds arbitrary bytes to zelvo's command line: the input split at NUL bytes is the list of
// arguments. Every list is either a request that holds together or refused with one line, and
// the argument's text functions take whatever the bytes are.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "query/command_line.h"
#include "query/text.h"

namespace {

std::vector<std::string_view> Arguments(std::string_view bytes) {
  std::vector<std::string_view> arguments;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\0');
    arguments.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return arguments;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void CheckRequest(const query::Request& request) {
  using query::Command;
  // site's argument is its directory.
  const bool takesText = request.command == Command::kFind || request.command == Command::kShow ||
                         request.command == Command::kSubst || request.command == Command::kFits ||
                         request.command == Command::kSite;
  if (takesText == request.argument.empty()) std::abort();
  if (request.format == query::ExportFormat::kCsv && request.command != Command::kExport &&
      request.command != Command::kHelp && request.command != Command::kVersion) {
    std::abort();
  }
  // A language code becomes part of a file name: two letters and nothing else.
  if (request.language && (request.language->size() != 2 || !IsLetter((*request.language)[0]) ||
                           !IsLetter((*request.language)[1]))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Arguments are read in the character set zelvo chooses when nothing else is set.
  static const bool localeSet = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  (void)localeSet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> arguments = Arguments(bytes);
  const query::ParsedCommandLine parsed = query::ParseCommandLine(arguments);
  if (parsed.request) {
    if (!parsed.error.empty()) std::abort();
    CheckRequest(*parsed.request);
  } else if (parsed.error.empty() || parsed.error.find('\n') != std::string::npos) {
    std::abort();
  }

  // The text side: a decoded argument turns into code page 437 and back without surprises.
  if (const auto text = query::DecodeArgument(bytes)) {
    const std::u32string folded = query::Folded(*text);
    if (folded.size() != text->size()) std::abort();
    if (const auto cp437 = query::ToCp437(*text)) {
      if (cp437->size() != text->size() || query::FoldedCp437(*cp437) != folded) std::abort();
    }
  }
  const std::string utf8 = query::ToUtf8(bytes);
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\n' && c != '\t' && c != '\f') || b == 0x7F) std::abort();
  }
  return 0;
}
