#include "startup/configuration.h"

#include "platform/text_file.h"
#include "text/text_line.h"

namespace startup {
namespace {

// More than any configuration holds; the rest of a larger file is not read.
constexpr std::uint64_t kConfigurationBytes = 64 * 1024;

bool IsYes(std::string_view value) {
  return value.substr(0, 3) == "yes";
}

void ApplyLine(std::string_view line, text::Settings& settings) {
  if (line.size() < 3) return;
  const std::string_view key = line.substr(0, 3);
  const std::string_view value = line.substr(3);
  if (key == "PV=") {
    settings.viewerPath += value;
  } else if (key == "FP=") {
    settings.paletteName += value;
  } else if (key == "LN=") {
    settings.languageCode = value;
    settings.languageFromConfiguration = true;
  } else if (key == "PG=") {
    settings.pageEject = IsYes(value);
  } else if (key == "ES=") {
    settings.soundEnabled = IsYes(value);
  }
}

}  // namespace

std::string UserSettingsDir(const char* xdgConfigHome, const char* home) {
  const auto fullPath = [](const char* path) { return path != nullptr && path[0] == '/'; };
  if (fullPath(xdgConfigHome)) return std::string(xdgConfigHome) + "/zelvo/";
  if (fullPath(home)) return std::string(home) + "/.config/zelvo/";
  return "";
}

ConfigurationSource LoadUserOrInstalledConfiguration(const std::string& userDir,
                                                     const std::string& installedPath,
                                                     text::Settings& settings) {
  if (!userDir.empty() && LoadConfiguration(userDir + "zelvocat.cfg", settings)) {
    return ConfigurationSource::User;
  }
  return LoadConfiguration(installedPath, settings) ? ConfigurationSource::Installed
                                                    : ConfigurationSource::None;
}

bool LoadConfiguration(const std::string& path, text::Settings& settings) {
  settings.pageEject = true;
  settings.soundEnabled = true;
  settings.languageFromConfiguration = false;
  settings.viewerPath.Clear();
  settings.paletteName.Clear();

  platform::LineReader reader;
  if (!reader.Open(path)) return false;
  reader.StopAt(kConfigurationBytes);
  std::string line;
  do {
    text::RemoveBlanksInto(reader.ReadLine(), line);
    ApplyLine(text::CutComment(line), settings);
  } while (!reader.AtEnd());
  return true;
}

}  // namespace startup
