#include "query/library.h"

#include <filesystem>

#include "platform/text_file.h"
#include "startup/command_line.h"
#include "startup/configuration.h"
#include "text/translation.h"
#include "ucatalog/catalog_file.h"

namespace query {
namespace {

// A data path as an error line shows it: without the "bin/.." every data path begins with.
std::string Shown(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

std::optional<std::string> OpenLibrary(const LibraryOptions& options, Library& library) {
  text::Settings& settings = library.settings;
  settings.programDir = options.programDir;
  settings.languageCode =
      startup::LanguageFromEnvironment(options.langValue ? options.langValue->c_str() : nullptr);

  // A user's own configuration is read instead of the installed one, as the program does.
  const std::string configuration = settings.DataPath("../config/zelvocat.cfg");
  if (startup::LoadUserOrInstalledConfiguration(options.userDir, configuration, settings) ==
      startup::ConfigurationSource::None) {
    return "cannot open the configuration file " + Shown(configuration);
  }
  // As in the program, a language from LANG without a catalog becomes English; one asked for
  // with --lang or LN= is taken as it is.
  if (options.language) {
    settings.languageCode = *options.language;
  } else {
    ucatalog::FallBackToEnglishCatalog(settings);
  }
  text::TranslateMessages(library.messages, settings.DataPath("../language/zelvo_") +
                                                   settings.languageCode.Str() + ".mo");

  platform::LineReader reader;
  const std::string catalog = ucatalog::CatalogFilePath(settings);
  if (!reader.Open(catalog)) {
    return "there is no catalog for the language \"" + settings.languageCode.Str() +
           "\": cannot open " + Shown(catalog);
  }
  if (options.functionTexts) library.functionTexts = std::make_unique<ucatalog::FunctionTexts>();
  ucatalog::ReadTypeList(reader, *library.typeList, {}, library.functionTexts.get());
  if (reader.Failed()) return "cannot read the catalog " + Shown(catalog);
  return std::nullopt;
}

std::optional<std::string> LoadSubstitutions(Library& library) {
  library.substitutions = std::make_unique<usubst::SubstitutionTable>();
  library.substitutionMarks = std::make_unique<usubst::SubstitutionMarks>();
  if (!usubst::LoadSubstitutionTable(library.settings, *library.substitutions)) {
    return "cannot read the substitution table " +
           Shown(usubst::SubstitutionFilePath(library.settings));
  }
  usubst::LoadSubstitutionMarks(library.settings, *library.substitutions,
                                *library.substitutionMarks);
  return std::nullopt;
}

}  // namespace query
