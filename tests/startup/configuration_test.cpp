#include "startup/configuration.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

struct Loaded {
  bool ok;
  text::Settings settings;
};

Loaded Load(std::string_view fileText) {
  testsupport::TempDir dir;
  Loaded result{false, {}};
  result.settings.languageCode = "hu";
  result.settings.pageEject = false;
  result.settings.soundEnabled = false;
  result.settings.viewerPath = "old";
  result.ok = startup::LoadConfiguration(dir.Write("zelvocat.cfg", fileText), result.settings);
  return result;
}

TEST(Configuration, AMissingFileIsReportedAndNothingIsApplied) {
  text::Settings settings;
  settings.languageCode = "hu";
  EXPECT_FALSE(startup::LoadConfiguration("/nonexistent/zelvocat.cfg", settings));
  EXPECT_EQ(settings.languageCode, "hu");
}

TEST(Configuration, AnEmptyFileLeavesTheDefaults) {
  const Loaded r = Load("");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.settings.pageEject);
  EXPECT_TRUE(r.settings.soundEnabled);
  EXPECT_EQ(r.settings.viewerPath, "");
  EXPECT_EQ(r.settings.paletteName, "");
  EXPECT_EQ(r.settings.languageCode, "hu");
}

TEST(Configuration, BlanksGoBeforeTheCommentIsCut) {
  const Loaded r = Load("PV = C:\\VIEW\\VIEW.EXE    # viewer\r\n");
  EXPECT_EQ(r.settings.viewerPath, "C:\\VIEW\\VIEW.EXE");
}

TEST(Configuration, ViewerAndPaletteLinesAddUpAndThePaletteNameIsCut) {
  const Loaded r = Load("PV=C:\\VIEW\nPV=\\VIEW.EXE\nFP=verylong\nFP=name.pal\n");
  EXPECT_EQ(r.settings.viewerPath, "C:\\VIEW\\VIEW.EXE");
  EXPECT_EQ(r.settings.paletteName, "verylongnam");
}

TEST(Configuration, LanguageIsTakenAsWrittenAndTheLastLineWins) {
  struct Case {
    const char* text;
    const char* code;
  };
  for (const Case c : {Case{"LN=HU\n", "HU"}, Case{"LN=hu_HU\n", "hu"}, Case{"LN=\n", ""},
                       Case{"LN=de\nLN=fr\n", "fr"}, Case{"ln=de\n", "hu"}}) {
    EXPECT_EQ(Load(c.text).settings.languageCode, c.code) << c.text;
  }
}

TEST(Configuration, RemembersWhetherAnLnLineChoseTheLanguage) {
  struct Case {
    const char* text;
    bool chosen;
  };
  for (const Case c : {Case{"LN=de\n", true}, Case{"LN=\n", true}, Case{"ln=de\n", false},
                       Case{"# LN=de\nPG=yes\n", false}, Case{"", false}}) {
    EXPECT_EQ(Load(c.text).settings.languageFromConfiguration, c.chosen) << c.text;
  }
}

// A configuration holds a few short lines: only its first 64 KiB are read, so a huge file is
// not read to its end.
TEST(Configuration, OnlyTheFirst64KiBAreRead) {
  const std::string filler(64 * 1024 - 6, '#');
  EXPECT_EQ(Load("LN=de\n" + filler + "\nLN=fr\n").settings.languageCode, "de");
  EXPECT_EQ(Load(filler.substr(7) + "\nLN=fr\n").settings.languageCode, "fr");
}

TEST(Configuration, OnlyALowerCaseYesSwitchesAFlagOn) {
  struct Case {
    const char* value;
    bool on;
  };
  for (const Case c :
       {Case{"yes", true}, Case{"yesplease", true}, Case{"y e s", true}, Case{"Yes", false},
        Case{"YES", false}, Case{"no", false}, Case{"y", false}, Case{"", false}}) {
    const Loaded r = Load(std::string("PG=") + c.value + "\nES=" + c.value + "\n");
    EXPECT_EQ(r.settings.pageEject, c.on) << c.value;
    EXPECT_EQ(r.settings.soundEnabled, c.on) << c.value;
  }
}

TEST(Configuration, CommentsUnknownKeysAndShortLinesAreIgnored) {
  const Loaded r = Load("   # PV=X\n#PV=Y\npv=C:\\VIEW.EXE\nXX=1\nPV\n=\nPV=C:\\A#B\n");
  EXPECT_EQ(r.settings.viewerPath, "C:\\A");
}

TEST(Configuration, ALastLineWithoutLineEndCounts) {
  EXPECT_EQ(Load("PG=yes\nLN=de").settings.languageCode, "de");
}

}  // namespace

namespace {

TEST(UserSettingsDir, ComesFromXdgConfigHomeElseHomeAndOnlyFromFullPaths) {
  struct Case {
    const char* xdgConfigHome;
    const char* home;
    std::string dir;
  };
  const Case cases[] = {
      {"/x/conf", "/home/u", "/x/conf/zelvo/"},
      {"/with blank/c", nullptr, "/with blank/c/zelvo/"},
      {nullptr, "/home/u", "/home/u/.config/zelvo/"},
      {"", "/home/u", "/home/u/.config/zelvo/"},               // empty counts as unset
      {"relative/conf", "/home/u", "/home/u/.config/zelvo/"},  // so does a relative path
      {nullptr, "relative", ""},
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startup::UserSettingsDir(c.xdgConfigHome, c.home), c.dir)
        << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(UserOrInstalledConfiguration, TheUsersFileWinsWhenItCanBeReadOtherwiseTheInstalledOne) {
  testsupport::TempDir dir;
  const std::string installed = dir.Write("installed/zelvocat.cfg", "FP=installed.pal\n");
  const std::string user = (dir / "user") + "/";
  text::Settings settings;

  // No user directory named, or one without the file: the installed configuration.
  EXPECT_EQ(startup::LoadUserOrInstalledConfiguration("", installed, settings),
            startup::ConfigurationSource::Installed);
  EXPECT_EQ(settings.paletteName, "installed.p");  // cut to 11 characters
  EXPECT_EQ(startup::LoadUserOrInstalledConfiguration(user, installed, settings),
            startup::ConfigurationSource::Installed);
  // A directory of that name is no file.
  std::filesystem::create_directories(user + "zelvocat.cfg");
  EXPECT_EQ(startup::LoadUserOrInstalledConfiguration(user, installed, settings),
            startup::ConfigurationSource::Installed);
  std::filesystem::remove(user + "zelvocat.cfg");

  // The user's file replaces the installed one entirely: none of its lines is applied.
  dir.Write("user/zelvocat.cfg", "LN=de\n");
  EXPECT_EQ(startup::LoadUserOrInstalledConfiguration(user, installed, settings),
            startup::ConfigurationSource::User);
  EXPECT_EQ(settings.languageCode, "de");
  EXPECT_EQ(settings.paletteName, "");

  // Neither there.
  EXPECT_EQ(startup::LoadUserOrInstalledConfiguration(dir / "none/", dir / "none.cfg", settings),
            startup::ConfigurationSource::None);
}

}  // namespace
