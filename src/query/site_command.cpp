/*
 * Builds the web catalog of an installation, one language after another. RunSite chooses the
 * languages, opens the writer once, and for each language opens a library, has GatherSiteCatalog
 * turn its records into a SiteCatalog and passes that on to be written. Records with the same name
 * become one type, whose index in catalog.types also indexes the vectors of SocketAdvice.
 * Substitutes are added once the types are known, but socket fits are worked out only when the
 * catalog's fits function is called, so catalog and advice have to live until the pages are
 * written.
 */
#include "query/site_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "query/commands.h"
#include "query/heaters.h"
#include "query/records.h"
#include "site/html_text.h"
#include "site/site.h"
#include "site/site_writer.h"
#include "ubase/catalog_sockets.h"
#include "ubase/heater_model.h"
#include "ubase/socket_match.h"
#include "ucatalog/catalog_names.h"
#include "ufind/name_match.h"
#include "ufind/near_names.h"
#include "usubst/substitution_marks.h"

namespace query {
namespace {

namespace fs = std::filesystem;

// Takes ASCII letters only, whatever the locale says, so a digit or an accented letter never
// passes as part of a language code.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Copies the lines out as strings. The callable is asked for slots 1 to count, not from 0, and a
// count of zero gives an empty vector.
template <typename Lines>
std::vector<std::string> FilledLines(const Lines& lines, std::size_t count) {
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t slot = 1; slot <= count; ++slot) texts.push_back(lines(slot).Str());
  return texts;
}

// The category is the one part taken from the type list, so slot has to be the entry this record
// was read for; the rest is copied from the record.
site::SiteRecord MakeSiteRecord(const ucatalog::TypeList& list, std::size_t slot,
                                const ucatalog::CurrentComponent& record) {
  site::SiteRecord r;
  r.name = record.TypeName.Str();
  r.category = list.TypeCategories(slot);
  r.function = record.FunctionText.Str();
  r.base = record.BaseType.Str();
  r.pins = FilledLines(record.PinLines, record.PinLineCount);
  r.description = FilledLines(record.DescriptionLines, record.DescriptionLineCount);
  return r;
}

// The substitutes of every type, direct ones first, and the markings only the table knows,
// from the table's pairs grouped by the matcher's key of their designations.
void AddSubstitutes(const usubst::SubstitutionTable& table, const usubst::SubstitutionMarks& marks,
                    site::SiteCatalog& catalog) {
  std::unordered_map<std::string, std::vector<std::size_t>> byDesignation;  // key -> entries
  std::vector<std::string> designations;  // the keys in table order
  // Entries count from 1. One without a designation is passed over, or it would be filed under the
  // key of an empty name.
  for (std::size_t entry = 1; entry <= usubst::kSubstitutionEntries; ++entry) {
    if (table(entry).Designation.Empty()) continue;
    std::string key = ufind::NameKey(table(entry).Designation.View());
    auto [at, isNew] = byDesignation.try_emplace(key);
    // The hash map keeps no order of its own, so each key is noted when first seen; the aliases at
    // the end then come out in table order.
    if (isNew) designations.push_back(key);
    at->second.push_back(entry);
  }
  // Types are told apart by their exact names, so several can share one matcher key; each key
  // holds their indexes in catalog order.
  std::unordered_map<std::string, std::vector<std::size_t>> typesByKey;
  for (std::size_t i = 0; i < catalog.types.size(); ++i) {
    typesByKey[catalog.types[i].key].push_back(i);
  }
  // A substitute the catalog has is named as the catalog writes it, so that it links.
  const auto catalogName = [&](std::string_view substitute) {
    // Where several types share the key, the first in the catalog gives the name. A substitute the
    // catalog lacks keeps the table's spelling.
    const auto types = typesByKey.find(ufind::NameKey(substitute));
    return types == typesByKey.end() ? std::string(substitute)
                                     : catalog.types[types->second.front()].name;
  };
  for (site::SiteType& type : catalog.types) {
    const auto found = byDesignation.find(type.key);
    if (found == byDesignation.end()) continue;
    // The reordering works on a copy, so the map keeps table order for the next type with the same
    // key.
    std::vector<std::size_t> entries = found->second;
    usubst::PutDirectFirst(marks, entries);
    for (std::size_t entry : entries) {
      const std::string name = catalogName(table(entry).Substitute.View());
      // The comparison uses the catalog's spelling, so a pair that leads back to the type itself
      // is dropped even when the table writes the name differently.
      if (name == type.name) continue;
      // Two entries can end in the same catalog name. The first one stays, and as direct pairs
      // were put in front, a direct mark is not lost to a later near or unmarked one.
      const bool listed = std::any_of(type.substitutes.begin(), type.substitutes.end(),
                                      [&](const site::SiteSubstitute& s) { return s.name == name; });
      if (listed) continue;
      const usubst::PairMark mark = marks.Of(entry);
      const site::SiteSubstitute::Kind kind =
          mark.kind == usubst::PairKind::Direct ? site::SiteSubstitute::Kind::kDirect
          : mark.kind == usubst::PairKind::Near ? site::SiteSubstitute::Kind::kNear
                                                : site::SiteSubstitute::Kind::kUnmarked;
      type.substitutes.push_back({name, kind, std::string(mark.note)});
    }
  }
  // A designation no type of the catalog carries leads the search to the types its
  // substitutes are (VT231: 6SN7GT).
  for (const std::string& key : designations) {
    if (typesByKey.contains(key)) continue;
    site::SiteAlias alias{key, {}};
    for (std::size_t entry : byDesignation[key]) {
      const auto types = typesByKey.find(ufind::NameKey(table(entry).Substitute.View()));
      if (types == typesByKey.end()) continue;
      // Here every type under the key is taken, not just the first, since the search may offer
      // several names; a name reached through two entries is kept once.
      for (std::size_t i : types->second) {
        const std::string& name = catalog.types[i].name;
        if (std::find(alias.names.begin(), alias.names.end(), name) == alias.names.end()) {
          alias.names.push_back(name);
        }
      }
    }
    // A designation with none of its substitutes in the catalog would lead nowhere, so it gets no
    // alias.
    if (!alias.names.empty()) catalog.aliases.push_back(std::move(alias));
  }
}

bool IsAscii(std::string_view text) {
  // Without the cast, a byte such as 0x82 is negative where char is signed and would pass as below
  // 0x80.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What fits the socket of the type's first record, as `zelvo fits` answers for it.
std::optional<std::vector<site::SiteFit>> FitsOf(SocketAdvice& advice,
                                                 const site::SiteCatalog& catalog,
                                                 std::size_t type) {
  // type counts types, while record counts records in the order they were added to the sockets. If
  // three records were read before this type's first one, its record index is 3.
  const std::size_t record = advice.firstRecords[type];
  // Nothing at all means the record's wiring gave no readable socket; an empty list means it was
  // readable but had no matches.
  if (!advice.sockets.Readable(record)) return std::nullopt;
  const char decimalSeparator = catalog.language == "de" ? ',' : '.';
  const std::string& name = catalog.types[type].name;
  std::vector<site::SiteFit> fits;
  for (const ubase::SocketMatch& match : advice.sockets.MatchesFor(record, advice.named[type])) {
    site::SiteFit fit;
    fit.name = match.name.Str();
    const std::string_view word = ubase::FitWord(match);
    // Only the two words named here are told apart; any other word counts as kDiffers.
    fit.kind = word == "same"           ? site::SiteFit::Kind::kSame
               : word == "other heater" ? site::SiteFit::Kind::kOtherHeater
                                        : site::SiteFit::Kind::kDiffers;
    fit.heater = ubase::HeaterText(match.heater, decimalSeparator);
    // The notes are UTF-8 with the names in it, as `zelvo fits` writes them; a name in plain
    // ASCII is its own UTF-8.
    std::string notes;
    if (IsAscii(match.name) && IsAscii(name)) {
      notes = ubase::MatchNotes(match, advice.heaters[type], name);
    } else {
      // Only the name in a copy of the match is converted. The fit's own name, set above, stays in
      // the catalog's bytes.
      ubase::SocketMatch shown = match;
      shown.name = site::Utf8Text(match.name);
      notes = ubase::MatchNotes(shown, advice.heaters[type], site::Utf8Text(name));
    }
    if (!notes.empty()) fit.notes.push_back(std::move(notes));
    fits.push_back(std::move(fit));
  }
  return fits;
}

}  // namespace

std::vector<std::string> CatalogLanguages(const std::string& programDir) {
  std::vector<std::string> languages;
  std::error_code error;
  // With the error argument a missing folder gives an empty range instead of an exception, and
  // RunSite then reports that there is no catalog.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(programDir) / ".." / "library", error)) {
    const std::string name = entry.path().filename().string();
    // zelvo_XX.edf, in any letter case, as the program finds its files.
    if (name.size() != 12 || !IsLetter(name[6]) || !IsLetter(name[7])) continue;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // The name is 12 characters long, 6 of prefix and 4 of suffix, so when both match, exactly the
    // two letters at positions 6 and 7 are left for the code.
    if (!lower.starts_with("zelvo_") || !lower.ends_with(".edf")) continue;
    const std::string code = lower.substr(6, 2);
    // Where file names are case-sensitive, zelvo_de.edf and ZELVO_DE.EDF can both exist; they give
    // one code.
    if (std::find(languages.begin(), languages.end(), code) == languages.end()) {
      languages.push_back(code);
    }
  }
  // A directory is listed in no set order, so the codes are sorted: de, en, cs becomes en, cs, de.
  std::sort(languages.begin(), languages.end(), [](const std::string& a, const std::string& b) {
    if ((a == "en") != (b == "en")) return a == "en";
    return a < b;
  });
  return languages;
}

// Expects catalog and advice empty, because the record indexes stored in advice start from zero.
// After an error both may be partly filled and the fits function is not set.
std::optional<std::string> GatherSiteCatalog(Library& library, site::SiteCatalog& catalog,
                                             SocketAdvice& advice) {
  const ucatalog::TypeList& list = *library.typeList;
  catalog.language = library.settings.languageCode.Str();
  catalog.description = list.CatalogDescription.Str();
  for (std::size_t c = 1; c <= ucatalog::kCategorySlots; ++c) {
    catalog.categories.push_back(list.CategoryNames(c).Str());
  }
  // Only empty names at the end go. One in the middle stays, so that later categories keep their
  // positions: A, empty, B, empty becomes A, empty, B.
  while (!catalog.categories.empty() && catalog.categories.back().empty()) {
    catalog.categories.pop_back();
  }
  const text::MessageTables& m = library.messages;
  catalog.typeLabel = m.Catalog(16);
  catalog.functionLabel = m.Catalog(17);
  catalog.baseLabel = m.Catalog(18);
  catalog.pinsLabel = m.Catalog(19);
  catalog.descriptionLabel = m.Catalog(20);
  catalog.seenFromBelow = m.Catalog(70);
  catalog.fitsLabel = m.Catalog(73);
  for (std::string_view suffix : ufind::TypeSuffixes()) catalog.stemSuffixes.emplace_back(suffix);

  // The table is read first: its names are among those a record's text may point to, for
  // what a heater string says of controlled warm-up, as `zelvo heaters` reads it. Without a
  // readable table the pages say that it names no substitutes.
  const bool table = !LoadSubstitutions(library);
  std::unordered_set<std::string> keys;
  for (const std::string_view name : ucatalog::ListNames(list)) keys.insert(ufind::NameKey(name));
  for (const ufind::SubstitutionPair& pair : ucatalog::TablePairs(*library.substitutions)) {
    keys.insert(ufind::NameKey(pair.designation));
    keys.insert(ufind::NameKey(pair.substitute));
  }
  // Maps the exact name to its index in catalog.types, so further records of a name find their
  // type even when they don't follow one another.
  std::unordered_map<std::string, std::size_t> byName;
  std::size_t records = 0;
  const std::optional<std::string> error =
      ReadAllRecords(library, [&](std::size_t slot, const ucatalog::CurrentComponent& record) {
        site::SiteRecord r = MakeSiteRecord(list, slot, record);
        ubase::SocketWiring wiring = ubase::WiringOf(record);
        // The size before the push is the index a new type is about to get; for a known name the
        // stored index is left alone.
        const auto [at, isNew] = byName.try_emplace(r.name, catalog.types.size());
        if (isNew) {
          site::SiteType type;
          type.name = r.name;
          type.key = ufind::NameKey(r.name);
          type.stem = ufind::NameKey(ufind::TypeStem(r.name));
          type.heater = HeaterTubeOf(record, "", keys).tube;
          catalog.types.push_back(std::move(type));
          // The advice vectors grow only together with catalog.types, which is what lets one type
          // index serve them all.
          advice.firstRecords.push_back(records);
          advice.named.push_back(ubase::NamedEquivalents(record));
          advice.heaters.push_back(wiring.heater);
        }
        // Every record is added, repeats of a type too, so that the running count stays equal to
        // the record's index in the sockets. The wiring is moved away here, after its heater was
        // copied.
        advice.sockets.Add(r.name, std::move(wiring));
        ++records;
        catalog.types[at->second].records.push_back(std::move(r));
      });
  if (error) return error;
  // Holds references to both objects, so neither may be moved or destroyed while the function can
  // still be called.
  catalog.fits = [&advice, &catalog](std::size_t type) { return FitsOf(advice, catalog, type); };
  // Has to follow the reading of all records: links and aliases are looked up among the finished
  // types.
  if (table) AddSubstitutes(*library.substitutions, *library.substitutionMarks, catalog);
  return std::nullopt;
}

int RunSite(const LibraryOptions& options, const std::string& dir, std::ostream& out,
            std::ostream& err) {
  // A language given by option is taken as it stands, without a look at the library folder; if it
  // has no catalog, that shows when the library is opened.
  const std::vector<std::string> languages =
      options.language ? std::vector<std::string>{*options.language}
                       : CatalogLanguages(options.programDir);
  if (languages.empty()) {
    WriteError(err, "the installation has no catalog");
    return kFailed;
  }
  site::SiteWriter writer;
  if (std::optional<std::string> error = writer.Open(dir, languages)) {
    WriteError(err, *error);
    return kFailed;
  }
  std::size_t types = 0;
  for (const std::string& language : languages) {
    // Library, catalog and advice are new for each language, so the indexes start again from zero
    // and one catalog's memory is freed before the next is read.
    Library library;
    LibraryOptions these = options;
    these.language = language;
    if (std::optional<std::string> error = OpenLibrary(these, library)) {
      WriteError(err, *error);
      return kFailed;
    }
    site::SiteCatalog catalog;
    SocketAdvice advice;
    if (std::optional<std::string> error = GatherSiteCatalog(library, catalog, advice)) {
      WriteError(err, *error);
      return kFailed;
    }
    // Counts pages, not distinct types: a type found in two languages counts twice.
    types += catalog.types.size();
    if (std::optional<std::string> error = site::WriteCatalogSite(writer, catalog, languages)) {
      WriteError(err, *error);
      return kFailed;
    }
  }
  if (std::optional<std::string> error = site::WriteSiteRoot(writer, languages)) {
    WriteError(err, *error);
    return kFailed;
  }
  // The line of totals is printed only after this has succeeded; any earlier failure returns with
  // an error line instead.
  if (std::optional<std::string> error = writer.Finish()) {
    WriteError(err, *error);
    return kFailed;
  }
  out << dir << ": " << writer.FilesWritten() << " files, " << types << " type pages in "
      << languages.size() << (languages.size() == 1 ? " language, " : " languages, ")
      << writer.BytesWritten() << " bytes\n";
  return kFound;
}

}  // namespace query
