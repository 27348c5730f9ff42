// The installation zelvo belongs to, opened as the full-screen program opens it: the
// configuration (for the language), the translation of the page labels and the type list of
// the catalog. The substitution table is loaded only by the command that needs it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "text/messages.h"
#include "text/settings.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/catalog_records.h"
#include "usubst/substitution_marks.h"
#include "usubst/substitution_table.h"

namespace query {

struct Library {
  text::Settings settings;
  text::MessageTables messages;
  // Fixed capacities, as in the program: allocated once.
  std::unique_ptr<ucatalog::TypeList> typeList = std::make_unique<ucatalog::TypeList>();
  // Made by LoadSubstitutions, for the commands that need it; always there after that call.
  std::unique_ptr<usubst::SubstitutionTable> substitutions;
  // Direct or near, and the note, of each pair (usubst::MarkOfPair); made with the table, all
  // unmarked when the table has no side file.
  std::unique_ptr<usubst::SubstitutionMarks> substitutionMarks;
  // Gathered by the walk that reads the type list when the options ask for them; usable only
  // where the records follow the list (RecordsFollowTheList).
  std::unique_ptr<ucatalog::FunctionTexts> functionTexts;
};

struct LibraryOptions {
  std::string programDir;                // ending with "/"
  std::optional<std::string> language;   // from --lang; wins over LN= and LANG
  std::optional<std::string> langValue;  // the value of LANG
  std::string userDir;                   // the user's own settings directory, "" for none
  bool functionTexts = false;            // gather each record's function text (find)
};

// Fills the library; an error line (without the program's name) when the configuration file
// or the catalog cannot be read.
std::optional<std::string> OpenLibrary(const LibraryOptions& options, Library& library);

// Loads the substitution table and its marks; an error line when the table cannot be read
// (the table is then there, empty). A missing side file of marks is no error.
std::optional<std::string> LoadSubstitutions(Library& library);

}  // namespace query
