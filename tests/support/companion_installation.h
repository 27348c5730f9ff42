// A small installation of the command-line companion for a test: the staged program copied into
// bin/, a configuration beside it, and an empty folder for the user's own settings. The test
// writes the library it needs; Run starts the program as a user would, in a UTF-8 locale, with
// LANG unset unless the test gives one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace testsupport {

class CompanionInstallation {
 public:
  CompanionInstallation() {
    namespace fs = std::filesystem;
    dir.Write("bin/.keep", "");
    fs::copy_file(fs::path(ZELVO_STAGE_DIR) / "bin" / "zelvo", dir / "bin/zelvo");
    fs::permissions(dir / "bin/zelvo", fs::perms::owner_all);
    dir.Write("config/zelvocat.cfg", "FP=default.pal\r\n");
  }

  ProgramResult Run(const std::vector<std::string>& arguments,
                    const std::optional<std::string>& lang = std::nullopt) const {
    const platform::ScopedEnvironment langVariable("LANG", lang);
    const platform::ScopedEnvironment all("LC_ALL", "C.UTF-8");
    const platform::ScopedEnvironment settings("XDG_CONFIG_HOME", user.Path().string());
    return RunProgram(dir / "bin/zelvo", arguments);
  }

  TempDir dir;
  TempDir user;
};

}  // namespace testsupport
