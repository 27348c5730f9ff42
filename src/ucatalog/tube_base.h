// The picture of the current tube's base: handed to the outside viewer named in the
// configuration, which gets the terminal until it ends.
#pragma once

#include <string>
#include <string_view>

#include "text/settings.h"
#include "ucatalog/catalog.h"

namespace ucatalog {

// The picture file's name for a base type: the type cut to 12 characters, and one longer than 8
// cut further to 7, followed by ".png".
std::string PictureName(std::string_view baseType);

// The picture's full path in the library's "base" directory, found without regard to letter
// case (a name that matches no file stays as built).
std::string PicturePath(const text::Settings& settings, std::string_view baseType);

// The program to start for the configured viewer. A name with a "/" is used as it is; a bare
// name is first looked for beside this program (so a moved installation still finds its own
// helper) and otherwise left to the search of PATH.
std::string ViewerProgram(const text::Settings& settings);

// The environment variable that tells the viewer the program's two-letter language code.
inline constexpr std::string_view kViewerLanguageVariable = "ZELVO_LANGUAGE";

// Clears the screen grey on black and runs the viewer with the picture path as its one
// argument and the language code in kViewerLanguageVariable; when the viewer cannot be
// started, the error box says so. The main loop repaints.
void ShowTubeBase(Catalog& catalog);

}  // namespace ucatalog
