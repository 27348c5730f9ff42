#include "ucatalog/type_list_loader.h"

#include <cmath>

#include "platform/text_file.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/data_page.h"
#include "ucommon/boxes.h"
#include "ucommon/screen_frame.h"
#include "usubst/substitution_marks.h"

namespace ucatalog {
namespace {

// The screen reaches the terminal only when the program waits, and the load never waits, so
// the bar is put on the terminal here, at the pace of kBoxPresentInterval from the start of the
// walk: a walk that lasts that long shows the box and its steps, and ends with it full. A
// shorter one never puts the box on the terminal, since the first tube's screen, drawn at once
// after it, replaces it anyway; that saves painting the whole screen twice at every start.
enum class Step { First, Between, Last };
void ShowProgress(Catalog& catalog, Step step, std::string_view title, int percent,
                  bool& boxShown) {
  ucommon::ProgressBox(catalog.ui, step == Step::First, title, percent);
  ucommon::Screen& screen = catalog.ui.screen;
  switch (step) {
    case Step::First:
      screen.HoldBack();
      boxShown = false;
      break;
    case Step::Between:
      screen.PresentAtMostEvery(ucommon::kBoxPresentInterval);
      if (!screen.HeldBack()) boxShown = true;
      break;
    case Step::Last:
      if (boxShown) screen.Present();
      break;
  }
}

// Reads the type list behind the progress box; false when the file cannot be read.
bool ReadCatalog(Catalog& catalog, bool& boxShown) {
  platform::LineReader reader;
  if (!reader.Open(CatalogFilePath(catalog.settings))) return false;

  TypeList& list = catalog.typeList;
  list.CategoryNames.Clear();
  list.TypeNames.Clear();
  list.TypeCategories.Clear();

  ucommon::ShowStatusLine(catalog.ui, "");
  ShowProgress(catalog, Step::First, catalog.messages.Catalog(2), 0, boxShown);
  int shown = 0;
  ReadTypeList(reader, list, [&](std::size_t taken, std::uint32_t recordCount) {
    const int percent = LoadPercentage(taken, recordCount);
    if (percent < 0 || percent == shown) {
      // Until the box is on the terminal, every name taken looks at the clock, so that a long
      // walk shows it even while its bar stands still (or when the file gives no count).
      if (!boxShown) {
        catalog.ui.screen.PresentAtMostEvery(ucommon::kBoxPresentInterval);
        boxShown = !catalog.ui.screen.HeldBack();
      }
      return;
    }
    ShowProgress(catalog, Step::Between, "", percent, boxShown);
    shown = percent;
  });
  return !reader.Failed();
}

// The error box of a missing database, acknowledged; the caller ends the program.
LoadOutcome ReportNoDatabase(Catalog& catalog) {
  const text::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(7), m.Catalog(4), " Ok ", "", m.Catalog(3)};
  WarningBeep(catalog);
  ucommon::ErrorBox(catalog.ui, catalog.dialogTexts);
  return LoadOutcome::NoDatabase;
}

}  // namespace

int LoadPercentage(std::size_t taken, std::uint32_t recordCount) {
  if (recordCount == 0) return -1;
  // Worked out as the loader always has, in floating point with the fraction cut off. With
  // at most 6000 names taken and a count of at least 1 the figure stays below 600001.
  const double percent =
      std::trunc(static_cast<double>(taken) / (static_cast<double>(recordCount) / 100.0));
  return static_cast<int>(percent);
}

LoadOutcome LoadTypeList(Catalog& catalog) {
  ReadCatalogVersion(CatalogVersionFilePath(catalog.settings), catalog.settings.databaseVersion);
  bool boxShown = false;
  const bool catalogRead = ReadCatalog(catalog, boxShown);
  // An ending signal cuts the walk short; it ends the program here, not as a missing database.
  catalog.ui.screen.ActOnEndingSignal();
  if (!catalogRead) return ReportNoDatabase(catalog);

  const bool substitutionsLoaded =
      usubst::LoadSubstitutionTable(catalog.settings, catalog.substitutions);
  // Without its side file the table works as before, its pairs unmarked.
  if (substitutionsLoaded) {
    usubst::LoadSubstitutionMarks(catalog.settings, catalog.substitutions,
                                  catalog.substitutionMarks);
  }
  catalog.ui.screen.ActOnEndingSignal();
  ShowProgress(catalog, Step::Last, "", 100, boxShown);

  catalog.component.TypeName = catalog.typeList.TypeNames(1);
  catalog.pages.DescriptionPage = 1;
  catalog.pages.PinPage = 1;
  if (!substitutionsLoaded) return ReportNoDatabase(catalog);
  DrawCatalogScreen(catalog);
  return LoadOutcome::Loaded;
}

}  // namespace ucatalog
