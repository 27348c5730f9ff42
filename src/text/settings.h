// The settings every module shares: set during start-up (and the database version by the
// type-list loader), read for the rest of the run.
#pragma once

#include <string>

#include "text/bounded_string.h"

namespace text {

struct Settings {
  // Directory of the program file, ending with "/"; every data path starts with it. It is as
  // long as the installation's path is: no file limits it.
  std::string programDir;
  text::BoundedString<2> languageCode;
  // Whether the configuration chose the language (LN=) rather than LANG.
  bool languageFromConfiguration = false;
  text::BoundedString<255> viewerPath;
  text::BoundedString<11> paletteName;
  bool pageEject = true;
  bool soundEnabled = true;
  // Version of the loaded catalog, shown at the right end of the status line.
  text::BoundedString<9> databaseVersion;

  // ProgramDir followed by a path relative to it, such as "../library/subst.dat".
  std::string DataPath(std::string_view relative) const {
    std::string path = programDir;
    path += relative;
    return path;
  }
};

}  // namespace text
