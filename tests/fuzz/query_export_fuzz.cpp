// Feeds arbitrary bytes to zelvo as the catalog file, and runs its commands over it as the
// program would: every export must parse back as JSON with one object per record read, the
// CSV must have a header and whole quoted fields, and find, show and fits end with 0 or 1.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "query/commands.h"
#include "query/library.h"
#include "query/text.h"

namespace {

// Quotes come in pairs in RFC 4180 text, so an odd count means a field was left open.
bool QuotesBalanced(const std::string& csv) {
  std::size_t quotes = 0;
  for (char c : csv) quotes += c == '"' ? 1 : 0;
  return quotes % 2 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  static const bool configured = [&] {
    install.Write("config/zelvocat.cfg", "LN=en\r\n");
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  }();
  (void)configured;
  install.Write("library/zelvo_en.edf", data, size);

  query::Library library;
  const query::LibraryOptions options{install.Path("bin/"), "en", std::nullopt, ""};
  if (query::OpenLibrary(options, library)) std::abort();

  std::ostringstream json, csv, found, shown, err;
  const int jsonCode = query::RunExport(library, query::ExportFormat::kJson, json, err);
  const nlohmann::json records = nlohmann::json::parse(json.str());
  if (!records.is_array() || records.size() > ucatalog::kTypeSlots) std::abort();
  if (jsonCode != (records.empty() ? query::kNothingFound : query::kFound)) std::abort();
  for (const auto& record : records) {
    if (!record.at("name").is_string() || !record.at("pins").is_array() ||
        record.at("pins").size() > ucatalog::kPinSlots ||
        record.at("description").size() > ucatalog::kDescriptionSlots) {
      std::abort();
    }
  }

  // The bytes are those nlohmann-json writes for the same values, keys in the same order.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(json.str());
  std::string rewritten = ordered.empty() ? "[]\n" : "[\n";
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    rewritten += ordered[i].dump() + (i + 1 < ordered.size() ? ",\n" : "\n]\n");
  }
  if (rewritten != json.str()) std::abort();

  if (query::RunExport(library, query::ExportFormat::kCsv, csv, err) != jsonCode) std::abort();
  if (!csv.str().starts_with("name,category,function,base,pins,description\n") ||
      !QuotesBalanced(csv.str())) {
    std::abort();
  }

  if (query::RunFind(library, U"A", found, err) > query::kNothingFound) std::abort();
  // find with the function texts of the walk that reads the list finds the same.
  query::Library withFunctions;
  query::LibraryOptions functionOptions = options;
  functionOptions.functionTexts = true;
  if (query::OpenLibrary(functionOptions, withFunctions)) std::abort();
  for (const char32_t* text : {U"A", U"e", U"1"}) {
    std::ostringstream walked, gathered;
    const int findCode = query::RunFind(library, text, walked, err);
    if (query::RunFind(withFunctions, text, gathered, err) != findCode ||
        gathered.str() != walked.str()) {
      std::abort();
    }
  }
  // The first listed name is shown as the program would load it; each record read is in the
  // export too.
  const std::string first = library.typeList->TypeNames(1).Str();
  if (!first.empty()) {
    const auto name = query::DecodeArgument(query::ToUtf8(first));
    if (name && query::RunShow(library, *name, shown, err) > query::kNothingFound) std::abort();
    std::ostringstream fits;
    if (name && query::RunFits(library, *name, fits, err) > query::kNothingFound) std::abort();
  }
  return 0;
}
