// The configuration file: lines KEY=value with the keys PV= (picture viewer), FP= (palette
// file), LN= (language), PG= (form feed after printing) and ES= (warning beeps).
#pragma once

#include <string>

#include "text/settings.h"

namespace startup {

// Sets the defaults, then applies the file's lines in order. False when the file cannot be
// opened; then none of its lines has been applied.
bool LoadConfiguration(const std::string& path, text::Settings& settings);

// The directory of the user's own settings, ending with "/": "zelvo/" in $XDG_CONFIG_HOME, or in
// $HOME/.config when that is unset, empty or no full path. Empty when neither variable names a
// full path. The environment only says where to look: nothing is created or run there.
std::string UserSettingsDir(const char* xdgConfigHome, const char* home);

enum class ConfigurationSource { User, Installed, None };

// Reads the user's own configuration when userDir holds one that can be read, else the
// installed one at installedPath; says which was read (None: neither could be opened).
ConfigurationSource LoadUserOrInstalledConfiguration(const std::string& userDir,
                                                     const std::string& installedPath,
                                                     text::Settings& settings);

}  // namespace startup
