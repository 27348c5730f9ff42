#include "ucatalog/page_output.h"

#include <string>

#include "platform/files.h"
#include "platform/locale_text.h"
#include "ucatalog/page_text.h"
#include "ucommon/input_dialog.h"

namespace ucatalog {
namespace {

constexpr int kFileNameLength = 8;
constexpr std::string_view kFormFeedLine = "\f\r\n";

void ShowError(Catalog& catalog, int messageNumber) {
  WarningBeep(catalog);
  const text::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(7), m.Catalog(messageNumber), " OK ", "", m.Catalog(3)};
  ucommon::MessageBox(catalog.ui, catalog.dialogTexts);
}

// Renames an existing page file out of the way and writes the new one; false when the page
// could not be written, with the files as they were before the call.
bool WritePageFile(const std::string& name, const std::string& text) {
  const std::string pageFile = name + ".txt";
  const std::string backupFile = name + ".bak";
  const bool backedUp = platform::RegularFileExists(pageFile);
  if (backedUp && platform::RenameNoReplace(pageFile, backupFile) != 0) return false;
  if (platform::WriteNewFile(pageFile, text) == 0) return true;
  if (backedUp) platform::RenameNoReplace(backupFile, pageFile);
  return false;
}

}  // namespace

void SavePage(Catalog& catalog) {
  const text::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(14), m.Catalog(15), " OK ", m.Catalog(10), m.Catalog(11)};
  const std::string name = ucommon::InputDialog(catalog.ui, kFileNameLength, catalog.dialogTexts);
  if (name == "?") return;
  const std::string page = platform::ToLocaleText(PageText(catalog.component, catalog.messages));
  if (!WritePageFile(name, page)) ShowError(catalog, 13);
}

void PrintPage(Catalog& catalog, platform::Printer& printer) {
  std::string text = PageText(catalog.component, catalog.messages);
  if (catalog.settings.pageEject) text += kFormFeedLine;
  if (!printer.Print(text)) ShowError(catalog, 21);
}

}  // namespace ucatalog
