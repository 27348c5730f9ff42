#include "ucatalog/tube_base.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "support/box_text.h"
#include "support/catalog_harness.h"
#include "support/current_directory.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

const std::string kViewerError = " Cannot run ext. viewer!    Check zelvocat.cfg.";

TEST(PictureName, BaseTypesUpToEightCharactersAreUsedWholeLongerOnesCutToSeven) {
  struct Case {
    std::string baseType, picture;
  };
  const Case cases[] = {
      {"", ".png"},
      {"B9A", "B9A.png"},
      {"Magnoval", "Magnoval.png"},         // 8 characters: a 12-character name
      {"Magnoval1", "Magnova.png"},         // 9: 7, not 8
      {"ABCDEFGHIJKL", "ABCDEFG.png"},      // 12
      {"ABCDEFGHIJKLMNOP", "ABCDEFG.png"},  // 16
  };
  for (const Case& c : cases) EXPECT_EQ(ucatalog::PictureName(c.baseType), c.picture) << c.baseType;
}

TEST(PicturePath, LiesUnderTheProgramDirectoryAndIsFoundWithoutRegardToCase) {
  testsupport::FixtureInstallation install;
  install.WriteLibraryFile("base/b9a.png", "picture");
  const text::Settings settings = install.Settings();
  const std::string base = settings.programDir + "../library/base/";
  EXPECT_EQ(ucatalog::PicturePath(settings, "B9A"), base + "b9a.png");
  // A picture that is not there is for the viewer to report; the path is still given.
  EXPECT_EQ(ucatalog::PicturePath(settings, "Octal"), base + "Octal.png");
}

// PATH set for one test, the old value back afterwards.
class PathForTest {
 public:
  explicit PathForTest(const std::string& path) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  ~PathForTest() {
    if (old_) {
      ::setenv("PATH", old_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  PathForTest(const PathForTest&) = delete;
  PathForTest& operator=(const PathForTest&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(ViewerProgram, ABareNameIsTakenFromTheProgramDirectoryWhenItCanRunThere) {
  testsupport::FixtureInstallation install;
  text::Settings settings = install.Settings();
  const std::string bin = settings.programDir;
  const auto write = [&](const std::string& name, fs::perms perms) {
    const std::string path = bin + name;
    { std::ofstream(path) << "#!/bin/sh\n"; }
    fs::permissions(path, perms);
  };
  write("zelvo-view", fs::perms::owner_all);
  write("not-runnable", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory(bin + "a-directory");
  struct Case {
    std::string configured, program;
  };
  const Case cases[] = {
      {"zelvo-view", bin + "zelvo-view"},      // the installation's own helper
      {"chafa", "chafa"},                      // not beside the program: left to PATH
      {"not-runnable", "not-runnable"},        // there, but not a program
      {"a-directory", "a-directory"},          // not a file
      {"/usr/bin/viewer", "/usr/bin/viewer"},  // a full path as it is
      {"./zelvo-view", "./zelvo-view"},        // any path with a "/" as it is
      {"", ""},                                // none configured
  };
  for (const Case& c : cases) {
    settings.viewerPath = c.configured;
    EXPECT_EQ(ucatalog::ViewerProgram(settings), c.program) << c.configured;
  }
}

class ShowTubeBaseTest : public ::testing::Test {
 protected:
  // The program hides the cursor at start-up; the viewer screen keeps it hidden.
  void SetUp() override { h.screen.HideCursor(); }

  // A viewer that writes the number of its arguments and each one on a line of its own.
  void UseRecordingViewer() {
    const std::string script =
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + (dir / "arguments") + "'\n";
    const std::string viewer = dir.Write("viewer", script);
    fs::permissions(viewer, fs::perms::owner_all);
    h.settings.viewerPath = viewer;
  }
  // Runs it and closes an error box with Enter; true when one came up.
  bool ShowShowsError() {
    bool errorShown = false;
    h.console.OnRead([&](platform::VirtualConsole& console) {
      if (testsupport::ShowsBox(console.LastFrame().grid, kViewerError)) {
        errorShown = true;
        box = console.LastFrame().grid;
        console.Type("\r");
      }
    });
    ucatalog::ShowTubeBase(h.catalog);
    h.console.OnRead({});
    return errorShown;
  }

  testsupport::CatalogHarness h;
  TempDir dir;
  testsupport::CurrentDirectory inDir{dir.Path()};
  platform::Grid box{};
};

TEST_F(ShowTubeBaseTest, TheViewerGetsThePicturePathAsItsOneArgumentOnAPlainScreen) {
  UseRecordingViewer();
  h.install.WriteLibraryFile("base/noval.png", "picture");
  h.component->BaseType = "NOVAL";
  EXPECT_FALSE(ShowShowsError());
  EXPECT_EQ(dir.Read("arguments"), "1\n" + ucatalog::PicturePath(h.settings, "NOVAL") + "\n");
  EXPECT_EQ(ucatalog::PicturePath(h.settings, "NOVAL"),
            h.settings.programDir + "../library/base/noval.png");
  // The terminal went to the viewer once, showing a cleared light grey on black screen.
  EXPECT_EQ(h.console.Suspensions(), 1);
  EXPECT_EQ(h.console.Resumptions(), 1);
  for (const platform::Cell& cell : h.console.LastFrame().grid) {
    ASSERT_EQ(cell, (platform::Cell{' ', 7, 0}));
  }
  EXPECT_FALSE(h.console.LastFrame().cursorVisible);
  EXPECT_TRUE(h.console.Tones().empty());
}

// The viewer helper speaks the catalog's language, which LN= may have set against LANG; the
// program's own environment is as before once the viewer has ended.
TEST_F(ShowTubeBaseTest, TheViewerIsToldTheProgramsLanguage) {
  const std::string viewer =
      dir.Write("viewer", "#!/bin/sh\nprintf '%s' \"${ZELVO_LANGUAGE-unset}\" > '" +
                              (dir / "language") + "'\n");
  fs::permissions(viewer, fs::perms::owner_all);
  h.settings.viewerPath = viewer;
  const std::optional<std::string> before = platform::EnvironmentValue("ZELVO_LANGUAGE");
  for (const char* code : {"de", "en"}) {
    h.settings.languageCode = code;
    EXPECT_FALSE(ShowShowsError()) << code;
    EXPECT_EQ(dir.Read("language"), code);
    EXPECT_EQ(platform::EnvironmentValue("ZELVO_LANGUAGE"), before) << code;
  }
}

// The viewer belongs on the terminal the screen is drawn on, whatever the program's own
// standard streams are; a file stands for the console's terminal here.
TEST_F(ShowTubeBaseTest, TheViewerGetsTheConsolesTerminalAsItsStandardStreams) {
  const std::string terminal = dir.Write("terminal", "");
  const int fd = ::open(terminal.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  h.console.SetTerminalFd(fd);
  const std::string viewer = dir.Write("viewer",
                                       "#!/bin/sh\nlinks=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 "
                                       "/proc/$$/fd/2)\necho \"$links\" > '" +
                                           (dir / "streams") + "'\n");
  fs::permissions(viewer, fs::perms::owner_all);
  h.settings.viewerPath = viewer;
  EXPECT_FALSE(ShowShowsError());
  ::close(fd);
  EXPECT_EQ(dir.Read("streams"), terminal + "\n" + terminal + "\n" + terminal + "\n");
}

TEST_F(ShowTubeBaseTest, ShellCharactersInTheBaseTypeStayPartOfTheOneArgument) {
  UseRecordingViewer();
  for (const char* baseType : {"$(>X);|", "a b;>Y", "`>Z`|x&", "*"}) {
    h.component->BaseType = baseType;
    EXPECT_FALSE(ShowShowsError()) << baseType;
    EXPECT_EQ(dir.Read("arguments"), "1\n" + h.settings.programDir + "../library/base/" +
                                         std::string(baseType) + ".png\n");
  }
  // Nothing the characters could have made a shell do has happened.
  EXPECT_FALSE(fs::exists(dir / "X"));
  EXPECT_FALSE(fs::exists(dir / "Y"));
  EXPECT_FALSE(fs::exists(dir / "Z"));
}

TEST_F(ShowTubeBaseTest, AViewerThatCannotStartGivesTheErrorBoxOverThePlainScreen) {
  fs::create_directory(dir / "a-directory");
  const std::string notExecutable = dir.Write("not-executable", "#!/bin/sh\n");
  for (const std::string& viewer :
       {std::string(), dir / "missing", dir / "a-directory", notExecutable}) {
    h.settings.viewerPath = viewer;
    const std::size_t tonesBefore = h.console.Tones().size();
    EXPECT_TRUE(ShowShowsError()) << viewer;
    const testsupport::BoxText text = testsupport::ReadBox(box);
    EXPECT_EQ(text.title, " Error ") << viewer;
    EXPECT_EQ(text.button, "[  Ok  ]") << viewer;
    EXPECT_EQ(text.status, " Enter OK ") << viewer;
    EXPECT_EQ(platform::At(box, 40, 10).bg, h.Colour(ucommon::ColourRole::ErrorBack) % 8);
    EXPECT_EQ(platform::At(box, 1, 3), (platform::Cell{' ', 7, 0})) << viewer;
    EXPECT_GT(h.console.Tones().size(), tonesBefore) << viewer;
  }
  // Only the configured paths were worth handing the terminal over for.
  EXPECT_EQ(h.console.Suspensions(), 3);
  EXPECT_EQ(h.console.Resumptions(), 3);
}

TEST_F(ShowTubeBaseTest, ABareViewerNameRunsTheHelperBesideTheProgramEvenWhenPathHasOneToo) {
  const auto writeViewer = [&](const std::string& path, const std::string& who) {
    { std::ofstream(path) << "#!/bin/sh\necho " << who << " \"$1\" > '" << (dir / "ran") << "'\n"; }
    fs::permissions(path, fs::perms::owner_all);
  };
  fs::create_directory(dir / "path");
  writeViewer(dir / "path/zelvo-view", "path");
  writeViewer(h.settings.programDir + "zelvo-view", "beside");
  PathForTest path(dir / "path");
  h.settings.viewerPath = "zelvo-view";
  h.component->BaseType = "NOVAL";
  EXPECT_FALSE(ShowShowsError());
  EXPECT_EQ(dir.Read("ran"), "beside " + ucatalog::PicturePath(h.settings, "NOVAL") + "\n");
  // Without the helper beside the program, the one on PATH is started.
  fs::remove(h.settings.programDir + "zelvo-view");
  EXPECT_FALSE(ShowShowsError());
  EXPECT_EQ(dir.Read("ran"), "path " + ucatalog::PicturePath(h.settings, "NOVAL") + "\n");
  // Found in neither place: the error box.
  fs::remove(dir / "path/zelvo-view");
  EXPECT_TRUE(ShowShowsError());
}

}  // namespace
