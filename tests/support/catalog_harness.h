// A complete catalog context on a virtual console, for the catalog's module tests: the widget
// tests' palette of twelve distinct colours, default messages, empty records, and a fixture
// installation whose files the test writes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "platform/virtual_console.h"
#include "text/messages.h"
#include "text/settings.h"
#include "support/catalog_fixture.h"
#include "support/test_ui.h"
#include "ucatalog/catalog.h"
#include "ucatalog/catalog_records.h"
#include "ucommon/boxes.h"
#include "ucommon/palette.h"
#include "ucommon/screen.h"
#include "ucommon/ui.h"
#include "usubst/substitution_table.h"

namespace testsupport {

// A printer that keeps every page it is given; it fails when told to.
class RecordingPrinter : public platform::Printer {
 public:
  bool Print(std::string_view text) override {
    pages.emplace_back(text);
    return works;
  }
  std::vector<std::string> pages;
  bool works = true;
};

struct CatalogHarness {
  CatalogHarness();

  // Reads the type list from the fixture's catalog file without any box.
  void ReadTypeList();
  const platform::Grid& Cells() const { return screen.Cells(); }
  // What the screen showed at each key read, whatever else was presented in between.
  std::vector<platform::Grid> keyFrames;
  int Colour(ucommon::ColourRole role) const { return palette[role]; }

  FixtureInstallation install;
  platform::VirtualConsole console;
  ucommon::Screen screen{console};
  ucommon::Palette palette = DistinctPalette();
  text::Settings settings = install.Settings();
  ucommon::Ui ui{screen, palette, settings};
  text::MessageTables messages;
  std::unique_ptr<ucatalog::TypeList> typeList = std::make_unique<ucatalog::TypeList>();
  std::unique_ptr<ucatalog::CurrentComponent> component =
      std::make_unique<ucatalog::CurrentComponent>();
  ucatalog::PageState pages;
  std::unique_ptr<usubst::SubstitutionTable> substitutions =
      std::make_unique<usubst::SubstitutionTable>();
  std::unique_ptr<usubst::SubstitutionMarks> substitutionMarks =
      std::make_unique<usubst::SubstitutionMarks>();
  ucommon::DialogTexts dialogTexts;
  RecordingPrinter printer;
  ucatalog::Catalog catalog{ui,         messages,           settings,
                            *typeList,  *component,         pages,
                            *substitutions, *substitutionMarks, dialogTexts,
                            printer,    {}};
};

}  // namespace testsupport
