#include "ucatalog/choice_dialogs.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "ucatalog/catalog_names.h"
#include "ucatalog/component_loader.h"
#include "ucatalog/data_page.h"
#include "ucommon/boxes.h"
#include "ucommon/input_dialog.h"
#include "ucommon/popup_menu.h"
#include "ucommon/screen_frame.h"
#include "usubst/substitution_dialog.h"

namespace ucatalog {
namespace {

using ucommon::ColourRole;

constexpr int kListRows = 10;
constexpr int kListWidth = 20;
// A title on the list's top line leaves a line piece on either side of it.
constexpr std::size_t kListTitleLength = 16;

// The page-turn items of the category menu: code page 437's double angle quotation marks.
const std::string kForwardItem(1, static_cast<char>(175));
const std::string kBackItem(1, static_cast<char>(174));

// One page of the category menu: which category its first slot shows, and where the back and
// forward items stand (0: none).
struct CategoryPage {
  int firstCategorySlot;  // the menu slot that shows the page's first category
  int firstCategory;
  int lastCategory;
  int backSlot;
  int forwardSlot;
};

constexpr std::array<CategoryPage, 4> kCategoryPages = {{
    {1, 1, 16, 0, 17},
    {2, 17, 32, 1, 18},
    {2, 33, 48, 1, 18},
    {2, 49, 64, 1, 0},
}};

std::uint8_t ReadKeyCode(ucommon::Screen& screen) {
  const std::uint8_t code = screen.WaitKey();
  return code == 0 ? screen.WaitKey() : code;
}

ucommon::MenuEntries CategoryMenu(const TypeList& typeList, const CategoryPage& page) {
  ucommon::MenuEntries entries{};
  if (page.backSlot) entries[static_cast<std::size_t>(page.backSlot - 1)] = kBackItem;
  for (int c = page.firstCategory; c <= page.lastCategory; ++c) {
    const int slot = page.firstCategorySlot + (c - page.firstCategory);
    entries[static_cast<std::size_t>(slot - 1)] =
        typeList.CategoryNames(static_cast<std::size_t>(c)).View();
  }
  if (page.forwardSlot) entries[static_cast<std::size_t>(page.forwardSlot - 1)] = kForwardItem;
  return entries;
}

// The category chosen on the menu pages, or 0 when the user pressed Escape.
std::uint8_t ChooseCategory(Catalog& catalog) {
  std::size_t page = 0;
  for (;;) {
    RedrawCatalog(catalog);
    const CategoryPage& p = kCategoryPages[page];
    const ucommon::MenuEntries entries = CategoryMenu(catalog.typeList, p);
    ucommon::ShowStatusLine(catalog.ui, catalog.messages.Catalog(22));
    const int choice = ucommon::PopupMenu(catalog.ui, 3, 3, entries);
    if (choice == ucommon::kMenuEscape) return 0;
    if (choice == p.forwardSlot) {
      ++page;
    } else if (choice == p.backSlot) {
      --page;
    } else {
      return static_cast<std::uint8_t>(p.firstCategory + choice - p.firstCategorySlot);
    }
  }
}

struct ListView {
  int top = 1;
  int row = 1;
};

// Moves the view for one key of the list; other keys change nothing.
void MoveInList(ListView& v, std::uint8_t key, int n) {
  switch (key) {
    case platform::scan::kUp:
      if (v.row > 1) {
        --v.row;
      } else if (v.top > 1) {
        --v.top;
      }
      break;
    case platform::scan::kDown:
      if (v.row < kListRows && v.row < n) {
        ++v.row;
      } else if (v.top + kListRows - 1 < n) {
        ++v.top;
      }
      break;
    case platform::scan::kPageUp:
      if (v.top > kListRows) {
        v.top -= kListRows;
      } else {
        v.top = 1;
        v.row = 1;
      }
      break;
    case platform::scan::kPageDown:
      if (n > kListRows) {
        if (v.top + 2 * kListRows < n) {
          v.top += kListRows;
        } else {
          v.top = n - kListRows + 1;
          v.row = kListRows;
        }
      }
      break;
    case platform::scan::kHome:
      v.row = 1;
      break;
    case platform::scan::kEnd:
      if (n < kListRows) {
        v.row = n;
      } else if (v.top + kListRows - 1 < n) {
        v.row = kListRows;
      } else {
        v.top = n - kListRows + 1;
        v.row = kListRows;
      }
      break;
    case platform::scan::kCtrlHome:
      v.top = 1;
      v.row = 1;
      break;
    case platform::scan::kCtrlEnd:
      if (n > kListRows) {
        v.top = n - kListRows + 1;
        v.row = kListRows;
      } else {
        v.row = n;
      }
      break;
    default:
      break;
  }
}

template <typename List>
std::string_view NameAt(const List& list, int slot) {
  if (slot < 1 || slot > static_cast<int>(List::kSlots)) return {};
  return list(static_cast<std::size_t>(slot)).View();
}

template <typename List>
void DrawListRows(Catalog& catalog, int x, int y, const List& list, const ListView& v) {
  ucommon::Screen& s = catalog.ui.screen;
  s.SetWindow(x + 2, y + 1, x + 21, y + 10);
  s.ClearWindow();
  // One column wider than the rows, so that an entry filling its row (a blank and 19
  // characters) ends there instead of wrapping onto the next.
  s.SetWindow(x + 2, y + 1, x + 22, y + 11);
  for (int slot = v.top; slot < v.top + kListRows; ++slot) {
    s.WriteText(" ");
    s.WriteText(NameAt(list, slot));
    s.WriteLineEnd();
  }
  s.MoveCursor(1, v.row);
  s.SetBackColour(catalog.ui.Colour(ColourRole::SelectBack));
  s.SetTextColour(catalog.ui.Colour(ColourRole::SelectText));
  std::string bar = " ";
  bar += NameAt(list, v.top + v.row - 1);
  bar.resize(kListWidth, ' ');
  s.WriteText(bar);
  s.SetBackColour(catalog.ui.Colour(ColourRole::MenuBack));
  s.SetTextColour(catalog.ui.Colour(ColourRole::MenuText));
}

// Names for the user to pick one from, under "Similar types". Returns the picked name or
// kCancelled on Escape.
std::string PickSimilarType(Catalog& catalog, const std::vector<std::string>& names) {
  auto list = std::make_unique<TypeNameList>();
  std::size_t slot = 0;
  for (const std::string& name : names) {
    if (slot == kTypeSlots) break;
    (*list)(++slot) = name;
  }
  ucommon::ShowStatusLine(catalog.ui, catalog.messages.Catalog(78));
  return PickFromList(catalog, kListColumn, kListRow, *list, catalog.messages.Catalog(62));
}

}  // namespace

void TypeDialog(Catalog& catalog) {
  const text::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(9), m.Catalog(16), " OK ", m.Catalog(10), m.Catalog(11)};
  std::string name = ucommon::InputDialog(catalog.ui, 16, catalog.dialogTexts);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name == kCancelled) return;
  RedrawCatalog(catalog);
  if (catalog.typeList.CountOf(name) == 0) {
    const std::vector<std::string_view> names = ucatalog::ListNames(catalog.typeList);
    const std::vector<ufind::SubstitutionPair> pairs = ucatalog::TablePairs(catalog.substitutions);
    const ufind::NameSearch found = ufind::SearchName(names, pairs, name, kTypeSlots);
    switch (found.result) {
      case ufind::NameSearch::Result::kRecord:
        name = found.name;
        break;
      case ufind::NameSearch::Result::kSeveral: {
        const std::string picked = PickSimilarType(catalog, found.candidates);
        if (picked == kCancelled) return;
        RedrawCatalog(catalog);
        name = picked;
        break;
      }
      case ufind::NameSearch::Result::kTable: {
        // A type only the table knows: its pairs, as the substitutes of the tube on screen are
        // shown, under the table's own spelling of the name.
        const std::optional<std::string> chosen = usubst::SubstitutesDialog(
            catalog.ui, m, catalog.substitutions, catalog.substitutionMarks,
            found.pairs.front().designation);
        if (!chosen) return;
        RedrawCatalog(catalog);
        name = *chosen;
        break;
      }
      case ufind::NameSearch::Result::kNothing:
        break;  // LoadComponent says that there is no such component
    }
  }
  LoadComponent(catalog, name);
}

void CategoryTypes(const TypeList& typeList, std::uint8_t category, TypeNameList& names) {
  names.Clear();
  std::size_t filled = 0;
  for (std::size_t i = 1; i <= kTypeSlots; ++i) {
    if (typeList.TypeCategories(i) != category) continue;
    const TypeNameString& name = typeList.TypeNames(i);
    // A category number set beyond the last record (a record with two CPCT lines) names no
    // type; an empty slot is not an entry.
    if (name.Empty()) continue;
    if (i > 1 && name == typeList.TypeNames(i - 1)) continue;
    names(++filled) = name;
  }
}

namespace {

// Home and End: the first and the last entry (the lists with notes only; the type lists keep
// the keys they have always had).
void MoveToEnd(ListView& v, std::uint8_t key, int n) {
  if (key == platform::scan::kHome) {
    v = ListView{};
  } else if (key == platform::scan::kEnd && n > 0) {
    v.top = std::max(1, n - kListRows + 1);
    v.row = n - v.top + 1;
  }
}

template <typename List>
std::string PickFrom(Catalog& catalog, int x, int y, const List& list, std::string_view title,
                     bool homeEnd = false) {
  if (list(1).Empty()) return std::string(kEmptyList);
  int n = 0;
  for (int slot = static_cast<int>(List::kSlots); slot >= 1; --slot) {
    if (!list(static_cast<std::size_t>(slot)).Empty()) {
      n = slot;
      break;
    }
  }
  ucommon::Ui& ui = catalog.ui;
  ucommon::Screen& s = ui.screen;
  s.SetWindow(x + 2, y + 1, x + 25, y + 12);
  s.SetBackColour(0);
  s.ClearWindow();
  s.SetBackColour(ui.Colour(ColourRole::MenuBack));
  s.SetTextColour(ui.Colour(ColourRole::MenuText));
  ucommon::DrawFrame(ui, x, y, x + 23, y + 11);
  if (!title.empty()) {
    s.MoveCursor(4, 1);
    s.WriteText(" " + std::string(title.substr(0, kListTitleLength)) + " ");
  }

  ListView view;
  for (;;) {
    DrawListRows(catalog, x, y, list, view);
    const std::uint8_t key = ReadKeyCode(s);
    if (key == platform::key::kEnter) return std::string(NameAt(list, view.top + view.row - 1));
    if (key == platform::key::kEscape) return std::string(kCancelled);
    MoveInList(view, key, n);
    if (homeEnd) MoveToEnd(view, key, n);
  }
}

}  // namespace

std::string PickFromList(Catalog& catalog, int x, int y, const TypeNameList& list,
                         std::string_view title) {
  return PickFrom(catalog, x, y, list, title);
}

std::string PickFromList(Catalog& catalog, int x, int y, const EntryList& list,
                         std::string_view title) {
  return PickFrom(catalog, x, y, list, title, true);
}

void ChoiceDialog(Catalog& catalog) {
  const std::uint8_t category = ChooseCategory(catalog);
  if (category == 0) return;
  auto names = std::make_unique<TypeNameList>();
  CategoryTypes(catalog.typeList, category, *names);
  ucommon::ShowStatusLine(catalog.ui, catalog.messages.Catalog(23));
  const std::string chosen = PickFromList(catalog, kListColumn, kListRow, *names);
  if (chosen == kCancelled) return;
  if (chosen == kEmptyList) {
    const text::MessageTables& m = catalog.messages;
    catalog.dialogTexts = {m.Catalog(61), m.Catalog(60), " OK ", "", m.Catalog(3)};
    RedrawCatalog(catalog);
    ucommon::MessageBox(catalog.ui, catalog.dialogTexts);
    return;
  }
  RedrawCatalog(catalog);
  LoadComponent(catalog, chosen);
}

}  // namespace ucatalog
