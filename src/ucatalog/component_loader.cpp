#include "ucatalog/component_loader.h"

#include <string>

#include "ucatalog/catalog_file.h"
#include "ucommon/boxes.h"
#include "ucommon/screen_frame.h"

namespace ucatalog {
namespace {

using ucommon::ColourRole;

using platform::key::kEnter;
using platform::key::kEscape;
using platform::key::kTab;

// The busy box moves once per this many CPNM lines passed.
constexpr std::size_t kCpnmLinesPerBusyStep = 10;

// The text area of the "More results" box.
constexpr int kPreviewColumn = 18;
constexpr int kPreviewRow = 7;
constexpr std::size_t kPreviewWidth = 45;
constexpr int kButtonRow = 18;

void WriteAt(ucommon::Screen& screen, int column, int row, std::string_view text) {
  screen.SetWindow(1, 1, 80, 25);
  screen.MoveCursor(column, row);
  screen.WriteText(text);
}

// The search never waits for a key, so the busy box is put on the terminal here: when it opens
// at once, its steps at the pace of kBoxPresentInterval (the last one before the search ends
// goes out then).
void ShowBusy(Catalog& catalog, bool first, std::string_view title) {
  ucommon::BusyBox(catalog.ui, first, title);
  if (first) {
    catalog.ui.screen.Present();
  } else {
    catalog.ui.screen.PresentAtMostEvery(ucommon::kBoxPresentInterval);
  }
}

void ShowSearchMessage(Catalog& catalog, int messageNumber) {
  const text::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(9), m.Catalog(messageNumber), " OK ", "", m.Catalog(11)};
  ucommon::MessageBox(catalog.ui, catalog.dialogTexts);
}

template <typename Lines>
std::uint8_t LastFilledSlot(const Lines& lines) {
  for (std::size_t slot = Lines::kSlots; slot >= 1; --slot) {
    if (!lines(slot).Empty()) return static_cast<std::uint8_t>(slot);
  }
  return 0;
}

// One page per started page of lines, at least one.
std::uint8_t PageCount(int lineCount, int linesPerPage) {
  return static_cast<std::uint8_t>(lineCount <= 0 ? 1 : (lineCount - 1) / linesPerPage + 1);
}

void DrawButton(Catalog& catalog, int column, std::string_view label, bool focused) {
  ucommon::Screen& screen = catalog.ui.screen;
  screen.SetBackColour(
      catalog.ui.Colour(focused ? ColourRole::SelectBack : ColourRole::DialogBack));
  screen.SetTextColour(
      catalog.ui.Colour(focused ? ColourRole::SelectText : ColourRole::DialogText));
  WriteAt(screen, column, kButtonRow, "[ " + std::string(label) + " ]");
}

// The preview rows: result number, type name, function text and the first five description
// lines, each cut at the edge of the text area.
void DrawPreview(Catalog& catalog, const CurrentComponent& offered, int k, int m) {
  ucommon::Screen& screen = catalog.ui.screen;
  auto row = [&](int offset, std::string text) {
    WriteAt(screen, kPreviewColumn, kPreviewRow + offset,
            std::string_view(text).substr(0, kPreviewWidth));
  };
  row(0, catalog.messages.Catalog(42) + ": " + std::to_string(k) + "/" + std::to_string(m));
  row(2, "- " + offered.TypeName.Str());
  row(3, "- " + offered.FunctionText.Str());
  row(4, "- " + offered.DescriptionLines(1).Str());
  for (std::size_t line = 2; line <= 5; ++line) {
    row(static_cast<int>(line) + 3, "  " + offered.DescriptionLines(line).Str());
  }
  row(9, "  (...)");
}

}  // namespace

MoreResultsChoice ShowMoreResults(Catalog& catalog, const CurrentComponent& offered, int k, int m) {
  ucommon::Ui& ui = catalog.ui;
  ucommon::Screen& screen = ui.screen;
  screen.SetWindow(17, 7, 67, 20);
  screen.SetBackColour(0);
  screen.ClearWindow();

  screen.SetBackColour(ui.Colour(ColourRole::DialogBack));
  screen.SetTextColour(ui.Colour(ColourRole::DialogText));
  ucommon::DrawFrame(ui, 15, 6, 65, 19);
  WriteAt(screen, 17, 6, " " + catalog.messages.Catalog(41) + " ");
  DrawPreview(catalog, offered, k, m);
  ucommon::DrawSeparator(ui, 17, 65, 8);
  ucommon::DrawSeparator(ui, 17, 65, 17);

  const std::string& load = catalog.messages.Catalog(43);
  if (k == m) {
    DrawButton(catalog, 22, load, true);
    ucommon::ShowStatusLine(ui, catalog.messages.Catalog(49));
    while (screen.WaitKey() != kEnter) {
    }
    return MoreResultsChoice::Load;
  }

  const std::string& next = catalog.messages.Catalog(44);
  ucommon::ShowStatusLine(ui, catalog.messages.Catalog(40));
  DrawButton(catalog, 41, next, false);
  DrawButton(catalog, 30, load, true);
  MoreResultsChoice focus = MoreResultsChoice::Load;
  for (;;) {
    switch (screen.WaitKey()) {
      case kTab:
        focus =
            focus == MoreResultsChoice::Load ? MoreResultsChoice::Next : MoreResultsChoice::Load;
        DrawButton(catalog, 30, load, focus == MoreResultsChoice::Load);
        DrawButton(catalog, 41, next, focus == MoreResultsChoice::Next);
        break;
      case kEscape:
        return MoreResultsChoice::Next;
      case kEnter:
        return focus;
      default:
        break;
    }
  }
}

void LoadComponent(Catalog& catalog, std::string_view name) {
  RecordSearch search;
  if (!search.Open(CatalogFilePath(catalog.settings), catalog.typeList, name)) {
    ShowSearchMessage(catalog, 12);
    return;
  }
  const int m = catalog.typeList.CountOf(name);
  if (m == 0) {
    ShowSearchMessage(catalog, 59);
    return;
  }

  // Records are read into a copy, so that a search that fails leaves the shown one in place.
  CurrentComponent offered;
  std::size_t cpnmLines = 0;
  const auto passCpnmLines = [&](std::size_t count) {
    cpnmLines += count;
    for (; cpnmLines >= kCpnmLinesPerBusyStep; cpnmLines -= kCpnmLinesPerBusyStep) {
      ShowBusy(catalog, false, "");
    }
  };
  for (int k = 1;; ++k) {
    ShowBusy(catalog, true, catalog.messages.Catalog(38));
    // A search that starts at the record moves the busy box as the lines passed over would.
    if (k == 1) passCpnmLines(search.SkippedCpnmLines());
    offered = CurrentComponent{};
    offered.TypeName = name;
    // The list can name a record the file does not hold: a name cut to 16 characters, or a
    // file changed since the list was read.
    const bool found = search.Next(offered, [&] { passCpnmLines(1); });
    catalog.ui.screen.PresentHeldBack();
    if (search.Failed()) {
      ShowSearchMessage(catalog, 12);
      return;
    }
    if (!found) {
      ShowSearchMessage(catalog, 59);
      return;
    }
    if (m == 1 || ShowMoreResults(catalog, offered, k, m) == MoreResultsChoice::Load) break;
  }

  offered.DescriptionLineCount = LastFilledSlot(offered.DescriptionLines);
  offered.PinLineCount = LastFilledSlot(offered.PinLines);
  catalog.component = offered;
  catalog.pages.DescriptionPageCount =
      PageCount(offered.DescriptionLineCount, kDescriptionPageLines);
  catalog.pages.PinPageCount = PageCount(offered.PinLineCount, kPinPageLines);
}

}  // namespace ucatalog
