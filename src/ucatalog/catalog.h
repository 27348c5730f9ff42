// Room ucatalog: the catalog. Its file readers and records, the type list and its loader, the
// component loader, the data page, the choice and type dialogs, saving and printing, the base
// picture (F4), the shell, the catalog's tables as the matcher takes them. It may use platform,
// text, ufind, ucommon, usubst and uhelp.
//
// Everything the catalog's operations work on, gathered in one place: created once by main and
// handed down by reference. The Ui must draw with the same settings object, so that the status
// line shows the database version the type-list loader writes.
#pragma once

#include "platform/printer.h"
#include "text/messages.h"
#include "text/settings.h"
#include "ucatalog/catalog_records.h"
#include "text/bounded_string.h"
#include "ucommon/boxes.h"
#include "ucommon/ui.h"
#include "usubst/substitution_marks.h"
#include "usubst/substitution_table.h"

namespace ucatalog {

struct Catalog {
  ucommon::Ui& ui;
  const text::MessageTables& messages;
  text::Settings& settings;
  TypeList& typeList;
  CurrentComponent& component;
  PageState& pages;
  usubst::SubstitutionTable& substitutions;
  // Direct or near, and the note, of each pair: loaded with the table when its side file is there.
  usubst::SubstitutionMarks& substitutionMarks;
  // The one record through which all the catalog's boxes get their texts.
  ucommon::DialogTexts& dialogTexts;
  // Where Ctrl-P sends the page.
  platform::Printer& printer;
  // The header line of the catalog screen.
  text::BoundedString<78> titleLine;
};

// The warning beep, sounded only when sound is enabled.
void WarningBeep(Catalog& catalog);

}  // namespace ucatalog
