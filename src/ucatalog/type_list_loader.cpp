#include "ucatalog/type_list_loader.h"

#include <cmath>

#include "platform/text_file.h"
#include "startup/quit.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/data_page.h"
#include "ucommon/boxes.h"
#include "ucommon/screen_frame.h"

namespace ucatalog {
namespace {

constexpr int kFatalExitCode = 3;

// The screen reaches the terminal only when the program waits, and the load never waits, so
// the bar is put on the terminal here: its first and last state at once, the steps between at
// the pace of kBoxPresentInterval.
enum class Step { First, Between, Last };
void ShowProgress(Catalog& catalog, Step step, std::string_view title, int percent) {
  ucommon::ProgressBox(catalog.ui, step == Step::First, title, percent);
  if (step == Step::Between) {
    catalog.ui.screen.PresentAtMostEvery(ucommon::kBoxPresentInterval);
  } else {
    catalog.ui.screen.Present();
  }
}

// Reads the type list behind the progress box; false when the file cannot be read.
bool ReadCatalog(Catalog& catalog) {
  platform::LineReader reader;
  if (!reader.Open(CatalogFilePath(catalog.settings))) return false;

  TypeList& list = catalog.typeList;
  list.CategoryNames.Clear();
  list.TypeNames.Clear();
  list.TypeCategories.Clear();

  ucommon::ShowStatusLine(catalog.ui, "");
  ShowProgress(catalog, Step::First, catalog.messages.Catalog(2), 0);
  int shown = 0;
  ReadTypeList(reader, list, [&](std::size_t taken, std::uint32_t recordCount) {
    const int percent = LoadPercentage(taken, recordCount);
    if (percent < 0 || percent == shown) return;
    ShowProgress(catalog, Step::Between, "", percent);
    shown = percent;
  });
  return !reader.Failed();
}

[[noreturn]] void EndWithoutDatabase(Catalog& catalog) {
  const startup::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(7), m.Catalog(4), " Ok ", "", m.Catalog(3)};
  WarningBeep(catalog);
  ucommon::ErrorBox(catalog.ui, catalog.dialogTexts);
  startup::QuitProgram(catalog.ui.screen, kFatalExitCode, "");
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

void LoadTypeList(Catalog& catalog) {
  ReadCatalogVersion(CatalogVersionFilePath(catalog.settings), catalog.settings.databaseVersion);
  const bool catalogRead = ReadCatalog(catalog);
  // An ending signal cuts the walk short; it ends the program here, not as a missing database.
  catalog.ui.screen.ActOnEndingSignal();
  if (!catalogRead) EndWithoutDatabase(catalog);

  const bool substitutionsLoaded =
      usubst::LoadSubstitutionTable(catalog.settings, catalog.substitutions);
  catalog.ui.screen.ActOnEndingSignal();
  ShowProgress(catalog, Step::Last, "", 100);

  catalog.component.TypeName = catalog.typeList.TypeNames(1);
  catalog.pages.DescriptionPage = 1;
  catalog.pages.PinPage = 1;
  if (!substitutionsLoaded) EndWithoutDatabase(catalog);
  DrawCatalogScreen(catalog);
}

}  // namespace ucatalog
