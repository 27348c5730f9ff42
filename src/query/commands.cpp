#include "query/commands.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/shown_text.h"
#include "platform/text_file.h"
#include "query/export.h"
#include "query/heaters.h"
#include "query/records.h"
#include "query/text.h"
#include "ubase/heater_string.h"
#include "ubase/socket_match.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/catalog_names.h"
#include "ucatalog/page_text.h"
#include "ufind/name_match.h"

namespace query {
namespace {

using ucatalog::CurrentComponent;
using ucatalog::TypeList;

// How many near names the error line of show names at most.
constexpr std::size_t kNearNamesShown = 8;

std::string CategoryName(const TypeList& list, std::size_t slot) {
  const std::uint8_t category = list.TypeCategories(slot);
  if (category < 1 || category > ucatalog::kCategorySlots) return "";
  return list.CategoryNames(category).Str();
}

// The user's text for an error line, with control characters shown as "?".
std::string Printable(std::u32string_view text) {
  std::string utf8;
  for (char32_t c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return platform::ShownText(utf8);
}

}  // namespace

void WriteError(std::ostream& err, const std::string& text) {
  // The text may hold a path, a configuration value or an argument: one line, no controls.
  err << "zelvo: " << platform::ShownText(text) << '\n';
}

namespace {

// The keys of the catalog's types that the substitution table gives for a type it knows and
// the catalog lacks (VT231: 6SN7GT), for find; none when the catalog holds the type itself or
// the table cannot be read.
std::unordered_set<std::string> TableSubstituteKeys(Library& library, std::string_view typed) {
  std::unordered_set<std::string> keys;
  if (!ufind::SameTypeNames(ucatalog::ListNames(*library.typeList), typed).empty()) return keys;
  if (!library.substitutions && LoadSubstitutions(library)) return keys;
  const std::vector<ufind::SubstitutionPair> pairs = ucatalog::TablePairs(*library.substitutions);
  for (const ufind::SubstitutionPair& pair : ufind::PairsOfDesignation(pairs, typed)) {
    keys.insert(ufind::NameKey(pair.substitute));
  }
  return keys;
}

}  // namespace

int RunFind(Library& library, std::u32string_view text, std::ostream& out, std::ostream& err) {
  const TypeList& list = *library.typeList;
  const std::u32string wanted = Folded(text);
  // Names are compared by their keys, so letter case, blanks and hyphens do not count ("EL 84"
  // finds EL84); a text with no character of code page 437 names no type.
  const std::optional<std::string> typed = ToCp437(text);
  const std::string wantedKey = typed ? ufind::NameKey(*typed) : std::string();
  const std::unordered_set<std::string> substituteKeys =
      wantedKey.empty() ? std::unordered_set<std::string>() : TableSubstituteKeys(library, *typed);
  // Names that begin with the text come first, then names that hold it elsewhere, then the
  // types whose function holds it, then the types the substitution table gives for a type it
  // alone knows; each group in catalog order.
  std::vector<std::size_t> groups[4];
  std::vector<std::string> functions(ucatalog::kTypeSlots + 1);
  std::string nameKey;
  // The function texts are searched as folded bytes, which find the folded text where their
  // folded characters do.
  const std::optional<std::string> wantedInFunctions = FoldedCp437Key(wanted);
  std::string functionKey;
  const auto look = [&](std::size_t slot, std::string_view name, std::string_view function) {
    const std::string_view key = ufind::NameKey(name, nameKey);
    const std::size_t at = wantedKey.empty() ? std::string_view::npos : key.find(wantedKey);
    if (at == 0) {
      groups[0].push_back(slot);
    } else if (at != std::string_view::npos) {
      groups[1].push_back(slot);
    } else if (wantedInFunctions && (FoldedCp437KeyInto(function, functionKey),
                                     functionKey.find(*wantedInFunctions) != std::string::npos)) {
      groups[2].push_back(slot);
    } else if (!substituteKeys.empty() && substituteKeys.contains(std::string(key))) {
      groups[3].push_back(slot);
    } else {
      return;
    }
    functions[slot] = function;
  };
  if (library.functionTexts && RecordsFollowTheList(list)) {
    // The walk that read the list gathered the function texts: no second pass over the file.
    for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
      if (!list.TypeNames(slot).Empty()) {
        look(slot, list.TypeNames(slot), (*library.functionTexts)(slot));
      }
    }
  } else if (const std::optional<std::string> error = ReadAllRecords(
                 library,
                 [&](std::size_t slot, const CurrentComponent& record) {
                   look(slot, record.TypeName, record.FunctionText);
                 },
                 RecordParts::kHead)) {
    WriteError(err, *error);
    return kFailed;
  }
  // One line per type: a name with several records is listed once, with the first record
  // that matched in the first group it falls into.
  std::unordered_set<std::string> listed;
  for (auto& group : groups) {
    std::sort(group.begin(), group.end());
    for (std::size_t slot : group) {
      if (!listed.insert(list.TypeNames(slot).Str()).second) continue;
      out << TabField(list.TypeNames(slot)) << '\t' << TabField(CategoryName(list, slot)) << '\t'
          << TabField(functions[slot]) << '\n';
    }
  }
  const bool found = !listed.empty();
  if (!found) {
    WriteError(err, "no type matches \"" + Printable(text) + "\"");
    return kNothingFound;
  }
  return kFound;
}

namespace {

// The names F3 offers for a name the catalog lacks, for the error line; empty when there are
// none. Without a readable substitution table the table's part is left out. The names of a
// marking with two names are tried in turn when the whole has none.
std::string NearNamesText(Library& library, std::string_view typed) {
  if (!library.substitutions) LoadSubstitutions(library);
  std::vector<std::string> near =
      ucatalog::NearNames(*library.typeList, *library.substitutions, typed, kNearNamesShown);
  const std::vector<std::string_view> markings = ufind::Markings(typed);
  for (std::size_t i = 0; near.empty() && markings.size() > 1 && i < markings.size(); ++i) {
    near =
        ucatalog::NearNames(*library.typeList, *library.substitutions, markings[i], kNearNamesShown);
  }
  std::string text;
  for (const std::string& n : near) text += (text.empty() ? "" : ", ") + TabField(n);
  return text;
}

// One substitution pair as zelvo prints it: the type and the type that can replace it.
std::string PairLine(std::string_view designation, std::string_view substitute) {
  return TabField(designation) + '\t' + TabField(substitute);
}

// The pairs whose designation is the typed type, or else those of the first name of a marking
// with two names that has any; none without a readable table.
std::vector<ufind::SubstitutionPair> DesignationPairs(Library& library, std::string_view typed) {
  if (!library.substitutions && LoadSubstitutions(library)) return {};
  const std::vector<ufind::SubstitutionPair> pairs = ucatalog::TablePairs(*library.substitutions);
  std::vector<ufind::SubstitutionPair> found = ufind::PairsOfDesignation(pairs, typed);
  const std::vector<std::string_view> markings = ufind::Markings(typed);
  for (std::size_t i = 0; found.empty() && markings.size() > 1 && i < markings.size(); ++i) {
    found = ufind::PairsOfDesignation(pairs, markings[i]);
  }
  return found;
}

// The error of a name the catalog lacks: the substitution table's pairs for a type only it
// knows, else the names F3 would offer.
int NoSuchType(Library& library, std::u32string_view name, std::ostream& err) {
  const std::optional<std::string> typed = ToCp437(name);
  if (typed) {
    const std::vector<ufind::SubstitutionPair> pairs = DesignationPairs(library, *typed);
    if (!pairs.empty()) {
      WriteError(err, "no record; the substitution table knows:");
      for (const ufind::SubstitutionPair& pair : pairs) {
        err << "  " << PairLine(pair.designation, pair.substitute) << '\n';
      }
      return kNothingFound;
    }
  }
  const std::string near = typed ? NearNamesText(library, *typed) : "";
  WriteError(err, "no type \"" + Printable(name) + "\" in the catalog" +
                      (near.empty() ? "" : "; near names: " + near));
  return kNothingFound;
}

std::vector<std::size_t> SlotsWithName(const TypeList& list, std::string_view name) {
  std::vector<std::size_t> slots;
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
    if (list.TypeNames(slot).View() == name) slots.push_back(slot);
  }
  return slots;
}

// The slots of the type a command names, found as F3 finds it: the name as written (letter
// case aside); else the one type it is read as (ufind::SameTypeNames); else the first name of
// a marking with two names ("ECC83/12AX7", "EL84 6BQ5") that is one type. When the type is not
// the name as written, one line on stderr says which it is. Empty when there is no such type.
std::vector<std::size_t> SlotsOfType(const Library& library, std::u32string_view name,
                                     std::ostream& err) {
  const TypeList& list = *library.typeList;
  std::vector<std::size_t> slots = SlotsNamed(list, name);
  if (!slots.empty()) return slots;
  const std::optional<std::string> typed = ToCp437(name);
  if (!typed) return slots;
  const std::vector<std::string_view> names = ucatalog::ListNames(list);
  std::vector<std::string_view> same = ufind::SameTypeNames(names, *typed);
  std::string note;
  if (same.size() == 1) {
    note = "\"" + Printable(name) + "\" read as " + TabField(same.front());
  } else if (same.empty()) {
    for (const std::string_view marking : ufind::Markings(*typed)) {
      if (marking.size() == typed->size()) break;  // one name only: nothing to split
      same = ufind::SameTypeNames(names, marking);
      if (same.size() == 1) {
        note = "\"" + Printable(name) + "\" read as " + TabField(same.front()) +
               ", the first of its names the catalog holds";
        break;
      }
    }
  }
  if (note.empty()) return slots;
  WriteError(err, note);
  return SlotsWithName(list, same.front());
}

}  // namespace

int RunShow(Library& library, std::u32string_view name, std::ostream& out, std::ostream& err) {
  const std::vector<std::size_t> slots = SlotsOfType(library, name, err);
  if (slots.empty()) return NoSuchType(library, name, err);
  std::map<std::size_t, std::string> pages;  // by slot: the records come in file order
  const std::optional<std::string> error =
      LoadRecords(library, slots, [&](std::size_t slot, const CurrentComponent& record) {
        pages[slot] = ToUtf8(ucatalog::PageText(record, library.messages));
      });
  if (error) {
    WriteError(err, *error);
    return kFailed;
  }
  if (pages.empty()) {
    WriteError(err, "the catalog lists \"" + Printable(name) +
                        "\", but the record cannot be read from it");
    return kNothingFound;
  }
  const char* separator = "";
  for (const auto& [slot, page] : pages) {
    out << separator << page;
    separator = "\n";
  }
  return kFound;
}

int RunSubst(Library& library, std::u32string_view name, std::ostream& out, std::ostream& err) {
  if (const std::optional<std::string> error = LoadSubstitutions(library)) {
    WriteError(err, *error);
    return kFailed;
  }
  const std::optional<std::string> typed = ToCp437(name);
  std::vector<ufind::SubstitutionPair> found;
  if (typed) {
    const std::vector<ufind::SubstitutionPair> pairs = ucatalog::TablePairs(*library.substitutions);
    found = ufind::PairsNaming(pairs, *typed);
    const std::vector<std::string_view> markings = ufind::Markings(*typed);
    for (std::size_t i = 0; found.empty() && markings.size() > 1 && i < markings.size(); ++i) {
      found = ufind::PairsNaming(pairs, markings[i]);
      if (!found.empty()) {
        WriteError(err, "\"" + Printable(name) + "\" read as " + TabField(markings[i]) +
                            ", the first of its names the table holds");
      }
    }
  }
  if (found.empty()) {
    WriteError(err, "no substitution pair holds \"" + Printable(name) + "\"");
    return kNothingFound;
  }
  // Direct substitutes first, then the unmarked, then the near ones, each in table order.
  std::vector<std::pair<ufind::SubstitutionPair, usubst::PairMark>> marked;
  for (const ufind::SubstitutionPair& pair : found) {
    marked.emplace_back(pair, usubst::MarkOfPair(*library.substitutions,
                                                 *library.substitutionMarks, pair.designation,
                                                 pair.substitute));
  }
  const auto rank = [](usubst::PairKind kind) {
    return kind == usubst::PairKind::Direct ? 0 : kind == usubst::PairKind::Near ? 2 : 1;
  };
  std::stable_sort(marked.begin(), marked.end(), [&](const auto& a, const auto& b) {
    return rank(a.second.kind) < rank(b.second.kind);
  });
  for (const auto& [pair, mark] : marked) {
    out << PairLine(pair.designation, pair.substitute) << '\t'
        << usubst::PairKindWord(mark.kind) << '\t' << TabField(mark.note) << '\n';
  }
  return kFound;
}

int RunFits(Library& library, std::u32string_view name, std::ostream& out, std::ostream& err) {
  const std::vector<std::size_t> slots = SlotsOfType(library, name, err);
  if (slots.empty()) return NoSuchType(library, name, err);
  // The socket is that of the name's first record, the one the program shows first; F6
  // compares the record on screen with every other type of the catalog in one pass.
  auto wanted = std::make_unique<CurrentComponent>();
  bool read = false;
  if (const std::optional<std::string> error =
          LoadRecords(library, {slots.front()}, [&](std::size_t, const CurrentComponent& record) {
            *wanted = record;
            read = true;
          })) {
    WriteError(err, *error);
    return kFailed;
  }
  const std::string shownName = TabField(library.typeList->TypeNames(slots.front()));
  if (!read) {
    WriteError(err,
               "the catalog lists \"" + shownName + "\", but the record cannot be read from it");
    return kNothingFound;
  }
  const ubase::SocketWiring wiring = ubase::WiringOf(*wanted);
  const auto unreadable = [](const ubase::PinReading& pin) {
    return pin.status == ubase::PinStatus::Unknown;
  };
  if (std::any_of(wiring.pins.begin(), wiring.pins.begin() + static_cast<long>(wiring.pinCount),
                  unreadable)) {
    WriteError(err, "the pin-out of \"" + shownName + "\" cannot be read: nothing to compare");
    return kNothingFound;
  }
  platform::LineReader catalog;
  if (!catalog.Open(ucatalog::CatalogFilePath(library.settings))) {
    WriteError(err, "cannot read the catalog " + ucatalog::CatalogFilePath(library.settings));
    return kFailed;
  }
  const std::vector<ubase::SocketMatch> matches = ubase::FindSocketMatches(
      catalog, wiring, wanted->TypeName.View(), ubase::NamedEquivalents(*wanted));
  if (catalog.Failed()) {
    WriteError(err, "cannot read the catalog " + ucatalog::CatalogFilePath(library.settings));
    return kFailed;
  }
  if (matches.empty()) {
    WriteError(err, "no other type fits the socket of \"" + shownName + "\"");
    return kNothingFound;
  }
  // The notes are written in UTF-8 with the names as zelvo prints them.
  for (const ubase::SocketMatch& match : matches) {
    ubase::SocketMatch named = match;
    named.name = TabField(match.name);
    out << TabField(match.name) << '\t' << ubase::FitWord(match) << '\t'
        << ubase::HeaterText(match.heater) << '\t'
        << ubase::MatchNotes(named, wiring.heater, shownName) << '\n';
  }
  return kFound;
}

namespace {

}  // namespace

int RunHeaters(Library& library, const std::vector<std::u32string>& names, HeaterWiring wiring,
               std::optional<long> supplyMillivolts, std::ostream& out, std::ostream& err) {
  // Each name stands for its first record, the one the program shows first; every unknown
  // name gets its line before the string is given up.
  std::vector<std::size_t> slotOf(names.size());
  bool unknown = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::vector<std::size_t> slots = SlotsOfType(library, names[i], err);
    if (slots.empty()) {
      const std::optional<std::string> typed = ToCp437(names[i]);
      const std::string near = typed ? NearNamesText(library, *typed) : "";
      WriteError(err, "no type \"" + Printable(names[i]) + "\" in the catalog" +
                          (near.empty() ? "" : "; near names: " + near));
      unknown = true;
      continue;
    }
    slotOf[i] = slots.front();
  }
  if (unknown) return kNothingFound;

  // The names a record's text may point to: the catalog's and the substitution table's (a
  // controlled version the catalog lacks, 6CB6A, is named in the record of 6CB6).
  std::unordered_set<std::string> keys;
  for (const std::string_view name : ucatalog::ListNames(*library.typeList)) {
    keys.insert(ufind::NameKey(name));
  }
  if (!library.substitutions) LoadSubstitutions(library);
  for (const ufind::SubstitutionPair& pair : ucatalog::TablePairs(*library.substitutions)) {
    keys.insert(ufind::NameKey(pair.designation));
    keys.insert(ufind::NameKey(pair.substitute));
  }
  std::vector<std::size_t> wanted(slotOf);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::map<std::size_t, HeaterTube> bySlot;
  if (const std::optional<std::string> error =
          LoadRecords(library, wanted, [&](std::size_t slot, const CurrentComponent& record) {
            bySlot.emplace(slot,
                           HeaterTubeOf(record, TabField(library.typeList->TypeNames(slot)), keys));
          })) {
    WriteError(err, *error);
    return kFailed;
  }
  std::vector<HeaterTube> tubes;
  for (const std::size_t slot : slotOf) {
    const auto found = bySlot.find(slot);
    if (found == bySlot.end()) {
      WriteError(err, "the catalog lists \"" + TabField(library.typeList->TypeNames(slot)) +
                          "\", but the record cannot be read from it");
      return kNothingFound;
    }
    tubes.push_back(found->second);
  }
  std::vector<ubase::StringTube> string;
  for (const HeaterTube& t : tubes) string.push_back(t.tube);
  const ubase::StringAnswer answer = ubase::WorkOutString(
      string, wiring == HeaterWiring::kSeries ? ubase::Wiring::Series : ubase::Wiring::Parallel,
      supplyMillivolts);
  return WriteHeaterString(tubes, answer, supplyMillivolts,
                           HeaterLanguageOf(library.settings.languageCode.Str()), out);
}

int RunExport(const Library& library, ExportFormat format, std::ostream& out, std::ostream& err) {
  // The records come in file order, which is the order of the list except in catalogs with
  // records the list does not reach; the writer then keeps them until the end.
  std::unique_ptr<ExportWriter> writer;
  bool inListOrder = false;
  const std::optional<std::string> error = ReadAllRecords(
      library,
      [&](std::size_t slot, const CurrentComponent& record) {
        if (!writer) writer = std::make_unique<ExportWriter>(format, inListOrder, out);
        writer->Add(*library.typeList, slot, record);
      },
      RecordParts::kWhole, &inListOrder);
  if (error) {
    WriteError(err, *error);
    return kFailed;
  }
  if (!writer) writer = std::make_unique<ExportWriter>(format, inListOrder, out);
  return writer->Finish() == 0 ? kNothingFound : kFound;
}

}  // namespace query
