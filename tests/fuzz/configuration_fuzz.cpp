// Feeds arbitrary bytes to the configuration reader as the configuration file. Every input
// is read, and reading the same file again over the settings it left gives the same settings:
// nothing of an earlier read carries over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "startup/configuration.h"

namespace {

bool Same(const text::Settings& a, const text::Settings& b) {
  return a.programDir == b.programDir && a.languageCode == b.languageCode &&
         a.viewerPath == b.viewerPath && a.paletteName == b.paletteName &&
         a.pageEject == b.pageEject && a.soundEnabled == b.soundEnabled;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  const std::string path = install.Write("config/zelvocat.cfg", data, size);
  text::Settings settings = install.Settings();
  if (!startup::LoadConfiguration(path, settings)) std::abort();
  text::Settings again = settings;
  if (!startup::LoadConfiguration(path, again) || !Same(settings, again)) std::abort();
  return 0;
}
