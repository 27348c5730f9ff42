// Room startup: the composition root of zelvocat. main(), the command line, the configuration
// and the user's own, palettes, the main loop and its key dispatch over every feature room,
// quitting. It may use every room but query.
//
// Zelvo, the electron-tube catalog: start-up in one straight line.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/files.h"
#include "platform/printer.h"
#include "platform/standard_streams.h"
#include "platform/terminal_console.h"
#include "startup/command_line.h"
#include "startup/configuration.h"
#include "text/messages.h"
#include "startup/palette_loader.h"
#include "startup/quit.h"
#include "text/settings.h"
#include "text/translation.h"
#include "ucatalog/catalog.h"
#include "ucatalog/catalog_file.h"
#include "startup/catalog_main_loop.h"
#include "ucatalog/catalog_records.h"
#include "ucatalog/type_list_loader.h"
#include "ucommon/palette.h"
#include "ucommon/screen.h"
#include "ucommon/ui.h"
#include "ucommon/zero_pages.h"
#include "usubst/substitution_table.h"

namespace {

// The catalog on the terminal, from the hidden cursor to the final plain screen.
int RunCatalog(text::Settings& settings, const text::MessageTables& messages,
               const ucommon::Palette& palette) {
  std::unique_ptr<platform::Console> console = platform::OpenTerminalConsole();
  if (!console) {
    std::cerr << "zelvocat: cannot open the terminal\n";
    return platform::exitcode::kNoTerminal;
  }
  ucommon::Screen screen(*console);
  screen.SetBellEnabled(settings.soundEnabled);
  ucommon::Ui ui{screen, palette, settings};
  // The catalog's tables have fixed capacities and live until the program ends; the two large
  // ones cost only the pages their filled slots lie on.
  auto typeList = ucommon::MakeOnZeroPages<ucatalog::TypeList>();
  auto component = std::make_unique<ucatalog::CurrentComponent>();
  auto substitutions = ucommon::MakeOnZeroPages<usubst::SubstitutionTable>();
  auto substitutionMarks = std::make_unique<usubst::SubstitutionMarks>();
  ucatalog::PageState pages;
  ucommon::DialogTexts dialogTexts;
  platform::SystemPrinter printer;
  ucatalog::Catalog catalog{ui,         messages,           settings,
                            *typeList,  *component,         pages,
                            *substitutions, *substitutionMarks, dialogTexts,
                            printer,    {}};
  try {
    screen.HideCursor();
    // Only here does the program end: 0 once the user quits, 3 when the database is missing.
    const ucatalog::LoadOutcome outcome = startup::CatalogMainLoop(catalog);
    startup::QuitProgram(
        screen, outcome == ucatalog::LoadOutcome::NoDatabase ? ucatalog::kNoDatabaseExitCode : 0,
        "");
  } catch (const startup::QuitRequest& quit) {
    console->Finish(quit.message);
    return quit.exitCode;
  } catch (const platform::EndOfSession& end) {
    return end.ExitCode();
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::FillClosedStandardStreams();
  platform::LetWritesFailAtTheFileSizeLimit();
  text::Settings settings;
  settings.programDir = startup::FindProgramDir(platform::ExecutablePath());
  settings.languageCode = startup::LanguageFromEnvironment(std::getenv("LANG"));
  if (const auto exitCode =
          startup::AnswerCommandLine(argc, argv, std::cout, startup::ThisBuild())) {
    return *exitCode;
  }

  // A user's own configuration (and palettes) beside the installed ones, which may be root's.
  const std::string userDir =
      startup::UserSettingsDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  const startup::ConfigurationSource configuration = startup::LoadUserOrInstalledConfiguration(
      userDir, settings.DataPath("../config/zelvocat.cfg"), settings);
  if (configuration == startup::ConfigurationSource::None) {
    std::cout << "Cannot open configuration file!\n";
    return 1;
  }
  // The language decides the catalog, the help and the interface texts alike.
  ucatalog::FallBackToEnglishCatalog(settings);
  // Filled once here and read by every module that draws a message, for the whole run.
  text::MessageTables messages;
  text::TranslateMessages(
      messages, settings.DataPath("../language/zelvo_") + settings.languageCode.Str() + ".mo");
  ucommon::Palette palette;
  const std::string userPalettes =
      configuration == startup::ConfigurationSource::User ? userDir + "palette/" : "";
  if (!startup::LoadPaletteFromFirst({userPalettes, settings.DataPath("../palette/")},
                                     settings.paletteName.Str(), palette)) {
    std::cout << "Cannot open palette file!\n";
    return 2;
  }
  return RunCatalog(settings, messages, palette);
}
