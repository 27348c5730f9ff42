#include "ucatalog/tube_base.h"

#include <cerrno>
#include <vector>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process.h"

namespace ucatalog {
namespace {

constexpr std::size_t kBaseNameLength = 12;
constexpr std::size_t kShortNameLength = 8;
constexpr std::size_t kCutNameLength = 7;

void ClearPlainScreen(ucommon::Screen& s) {
  s.SetWindow(1, 1, platform::kColumns, platform::kRows);
  s.SetTextColour(7);
  s.SetBackColour(0);
  s.ClearWindow();
}

void ShowViewerError(Catalog& catalog) {
  WarningBeep(catalog);
  const text::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(7), m.Catalog(26), " Ok ", "", m.Catalog(3)};
  ucommon::ErrorBox(catalog.ui, catalog.dialogTexts);
}

}  // namespace

std::string PictureName(std::string_view baseType) {
  std::string name(baseType.substr(0, kBaseNameLength));
  if (name.size() > kShortNameLength) name.resize(kCutNameLength);
  return name + ".png";
}

std::string PicturePath(const text::Settings& settings, std::string_view baseType) {
  return platform::ResolveCase(settings.DataPath("../library/base/" + PictureName(baseType)));
}

std::string ViewerProgram(const text::Settings& settings) {
  const std::string viewer = settings.viewerPath.Str();
  if (viewer.empty() || viewer.find('/') != std::string::npos) return viewer;
  const std::string beside = settings.DataPath(viewer);
  return platform::ProgramFileExists(beside) ? beside : viewer;
}

void ShowTubeBase(Catalog& catalog) {
  ucommon::Screen& s = catalog.ui.screen;
  ClearPlainScreen(s);
  const std::string viewer = ViewerProgram(catalog.settings);
  const std::string picture = PicturePath(catalog.settings, catalog.component.BaseType);
  // Without a configured viewer there is nothing to hand the terminal to.
  const int error = viewer.empty() ? ENOENT : s.RunOutside([&](int terminal) {
    // The viewer helper speaks the language of the catalog's screens, which LN= may have
    // chosen against LANG.
    const platform::ScopedEnvironment language(std::string(kViewerLanguageVariable),
                                               catalog.settings.languageCode.Str());
    return platform::RunProgram(viewer, std::vector<std::string>{viewer, picture}, terminal);
  });
  if (error != 0) ShowViewerError(catalog);
}

}  // namespace ucatalog
