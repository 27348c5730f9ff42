#include "ucatalog/data_page.h"

#include <string>
#include <string_view>

#include "ucommon/boxes.h"
#include "ucommon/screen_frame.h"

namespace ucatalog {
namespace {

using ucommon::ColourRole;

// Line characters of code page 437.
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kVertical = static_cast<char>(179);
constexpr char kTeeRight = static_cast<char>(195);  // ├
constexpr char kTeeLeft = static_cast<char>(180);   // ┤
constexpr char kTeeDown = static_cast<char>(194);   // ┬
constexpr char kTeeUp = static_cast<char>(193);     // ┴

constexpr int kDarkGray = 8;

// The fields of the page: first column, row and width.
struct Field {
  int column;
  int row;
  int width;
};
constexpr Field kTypeField{4, 3, 13};
constexpr Field kFunctionField{21, 3, 57};
constexpr Field kBaseTypeField{52, 5, 26};
constexpr Field kDescriptionField{4, 5, 45};
constexpr Field kPinField{52, 7, 27};

void WriteAt(ucommon::Screen& screen, int column, int row, std::string_view text) {
  screen.MoveCursor(column, row);
  screen.WriteText(text);
}

void WriteCharAt(ucommon::Screen& screen, int column, int row, char c) {
  screen.MoveCursor(column, row);
  screen.WriteChar(c);
}

void HorizontalLine(ucommon::Screen& screen, int fromColumn, int toColumn, int row) {
  screen.MoveCursor(fromColumn, row);
  for (int column = fromColumn; column <= toColumn; ++column) screen.WriteChar(kHorizontal);
}

// Blanks over the field's row, then the text, cut at the field's edge so that a long text
// never runs into the divider beside it.
void WriteField(ucommon::Screen& screen, const Field& field, int row, std::string_view text) {
  WriteAt(screen, field.column, row, std::string(static_cast<std::size_t>(field.width), ' '));
  WriteAt(screen, field.column, row, text.substr(0, static_cast<std::size_t>(field.width)));
}

void DrawDividers(ucommon::Screen& screen) {
  WriteCharAt(screen, 2, 4, kTeeRight);
  HorizontalLine(screen, 3, 49, 4);
  WriteCharAt(screen, 50, 4, kTeeDown);
  HorizontalLine(screen, 51, 78, 4);
  WriteCharAt(screen, 79, 4, kTeeLeft);

  WriteCharAt(screen, 19, 2, kTeeDown);
  WriteCharAt(screen, 19, 3, kVertical);
  WriteCharAt(screen, 19, 4, kTeeUp);

  for (int row = 5; row <= 23; ++row) WriteCharAt(screen, 50, row, kVertical);
  WriteCharAt(screen, 50, 24, kTeeUp);

  WriteCharAt(screen, 50, 6, kTeeRight);
  HorizontalLine(screen, 51, 78, 6);
  WriteCharAt(screen, 79, 6, kTeeLeft);
}

std::string PageIndicator(int page, int pageCount) {
  return "[" + std::to_string(page) + "/" + std::to_string(pageCount) + "]";
}

void DrawIndicators(Catalog& catalog, int descriptionPage, int pinPage) {
  ucommon::Screen& screen = catalog.ui.screen;
  const PageState& pages = catalog.pages;
  WriteAt(screen, 4, 24, "[ < ]-[ > ]");
  WriteAt(screen, 52, 24, "[ < ]-[ > ]");
  WriteAt(screen, 44, 24, PageIndicator(descriptionPage, pages.DescriptionPageCount));
  WriteAt(screen, 73, 24, PageIndicator(pinPage, pages.PinPageCount));

  screen.SetTextColour(DimColour(catalog.ui.Colour(ColourRole::DesktopText)));
  if (descriptionPage == 1) WriteCharAt(screen, 6, 24, '<');
  if (descriptionPage == pages.DescriptionPageCount) WriteCharAt(screen, 12, 24, '>');
  if (pinPage == 1) WriteCharAt(screen, 54, 24, '<');
  if (pinPage == pages.PinPageCount) WriteCharAt(screen, 60, 24, '>');
  screen.SetTextColour(catalog.ui.Colour(ColourRole::DesktopText));
}

void DrawDescription(ucommon::Screen& screen, const CurrentComponent& component, int page) {
  const int first = (page - 1) * kDescriptionPageLines + 1;
  for (int row = 0; row < kDescriptionPageLines; ++row) {
    const int line = first + row;
    std::string_view text;
    if (line >= 1 && line <= static_cast<int>(kDescriptionSlots)) {
      text = component.DescriptionLines(static_cast<std::size_t>(line));
    }
    WriteField(screen, kDescriptionField, kDescriptionField.row + row, text);
  }
}

// A pin line shows its number right-aligned in two columns before its text; an empty line
// leaves its row blank.
void DrawPinOut(ucommon::Screen& screen, const CurrentComponent& component, int page) {
  const int first = (page - 1) * kPinPageLines + 1;
  std::string text;
  for (int row = 0; row < kPinPageLines; ++row) {
    const int pin = first + row;
    text.clear();
    if (pin >= 1 && pin <= static_cast<int>(kPinSlots)) {
      const std::string_view line = component.PinLines(static_cast<std::size_t>(pin));
      if (!line.empty()) {
        if (pin < 10) text += ' ';
        text += std::to_string(pin);
        text += ": ";
        text += line;
      }
    }
    WriteField(screen, kPinField, kPinField.row + row, text);
  }
}

}  // namespace

text::BoundedString<78> BuildTitleLine(const text::MessageTables& messages) {
  return text::BoundedString<78>("Zelvo v0.2 - " + messages.Catalog(6));
}

int DimColour(int textColour) {
  return textColour >= 8 ? textColour - 8 : kDarkGray;
}

void DrawCatalogScreen(Catalog& catalog) {
  ucommon::Ui& ui = catalog.ui;
  ucommon::Screen& screen = ui.screen;
  screen.SetWindow(1, 1, 80, 25);
  screen.SetBackColour(ui.Colour(ColourRole::DesktopBack));
  screen.ClearWindow();
  ucommon::ShowHeaderLine(ui, catalog.titleLine);
  ucommon::ShowStatusLine(ui, catalog.messages.Catalog(5));

  screen.SetBackColour(ui.Colour(ColourRole::DesktopBack));
  screen.SetTextColour(ui.Colour(ColourRole::DesktopText));
  ucommon::DrawFrame(ui, 1, 2, 80, 24);
  screen.SetWindow(1, 1, 80, 25);
  DrawDividers(screen);
}

void DrawDataPage(Catalog& catalog, std::uint8_t descriptionPage, std::uint8_t pinPage) {
  ucommon::Ui& ui = catalog.ui;
  ucommon::Screen& screen = ui.screen;
  const CurrentComponent& component = catalog.component;
  screen.SetWindow(1, 1, 80, 25);
  screen.SetBackColour(ui.Colour(ColourRole::DesktopBack));
  screen.SetTextColour(ui.Colour(ColourRole::DesktopText));

  DrawIndicators(catalog, descriptionPage, pinPage);
  WriteField(screen, kTypeField, kTypeField.row, component.TypeName);
  WriteField(screen, kFunctionField, kFunctionField.row, component.FunctionText);
  WriteField(screen, kBaseTypeField, kBaseTypeField.row, component.BaseType);
  DrawDescription(screen, component, descriptionPage);
  DrawPinOut(screen, component, pinPage);
}

void RedrawCatalog(Catalog& catalog) {
  DrawCatalogScreen(catalog);
  DrawDataPage(catalog, catalog.pages.DescriptionPage, catalog.pages.PinPage);
}

}  // namespace ucatalog
