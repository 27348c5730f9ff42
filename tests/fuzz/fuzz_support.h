// What the file-reader fuzzers share: a scratch installation that lives as long as the fuzzer
// process (the readers open real files, so each input is written to one), and a catalog
// context on a virtual console, made fresh for each input.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/virtual_console.h"
#include "text/messages.h"
#include "text/settings.h"
#include "ucatalog/catalog.h"
#include "ucatalog/catalog_records.h"
#include "ucommon/boxes.h"
#include "ucommon/palette.h"
#include "ucommon/screen.h"
#include "ucommon/ui.h"
#include "usubst/substitution_table.h"

namespace fuzzsupport {

// An installation tree (bin/, library/, help/, ...) in a directory of its own, on /dev/shm
// when that can be written (the files are rewritten for every input), removed at exit.
class Installation {
 public:
  static Installation& Get() {
    static Installation installation;
    return installation;
  }

  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  // Replaces the file below the installation with the bytes.
  std::string Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
    const std::string path = (root_ / relative).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    std::size_t written = 0;
    while (written < size) {
      const ssize_t n = ::write(fd, data + written, size - written);
      if (n <= 0) std::abort();
      written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
  }
  std::string Write(const std::string& relative, std::string_view bytes) const {
    return Write(relative, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }

  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  // The program directory bin/ and the language "en", as the program has after start-up.
  text::Settings Settings() const {
    text::Settings settings;
    settings.programDir = (root_ / "bin/").string();
    settings.languageCode = "en";
    return settings;
  }

 private:
  Installation() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        ::access(shm.c_str(), W_OK) == 0 ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zelvo-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    for (const char* sub : {"bin", "config", "help", "language", "library", "palette"}) {
      std::filesystem::create_directories(root_ / sub, error);
      if (error) std::abort();
    }
  }
  ~Installation() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path root_;
};

// The default message texts, shared by every input (the readers only read them).
inline const text::MessageTables& Messages() {
  static const text::MessageTables messages;
  return messages;
}

// Every role its own colour, so the widgets draw the way they do with a real palette.
inline ucommon::Palette FuzzPalette() {
  ucommon::Palette palette;
  for (int role = 1; role <= ucommon::kRoleCount; ++role) {
    palette.Set(static_cast<ucommon::ColourRole>(role), role + 2);
  }
  return palette;
}

// A screen on a virtual console, with the settings of the scratch installation.
struct UiContext {
  platform::VirtualConsole console;
  ucommon::Screen screen{console};
  ucommon::Palette palette = FuzzPalette();
  text::Settings settings = Installation::Get().Settings();
  ucommon::Ui ui{screen, palette, settings};
};

// The readers never print; a page sent here is dropped.
class NoPrinter : public platform::Printer {
 public:
  bool Print(std::string_view) override { return true; }
};

// A complete catalog context on a virtual console, with empty records.
struct CatalogContext : UiContext {
  std::unique_ptr<ucatalog::TypeList> typeList = std::make_unique<ucatalog::TypeList>();
  std::unique_ptr<ucatalog::CurrentComponent> component =
      std::make_unique<ucatalog::CurrentComponent>();
  ucatalog::PageState pages;
  std::unique_ptr<usubst::SubstitutionTable> substitutions =
      std::make_unique<usubst::SubstitutionTable>();
  std::unique_ptr<usubst::SubstitutionMarks> substitutionMarks =
      std::make_unique<usubst::SubstitutionMarks>();
  ucommon::DialogTexts dialogTexts;
  NoPrinter printer;
  ucatalog::Catalog catalog{ui,         Messages(),         settings,
                            *typeList,  *component,         pages,
                            *substitutions, *substitutionMarks, dialogTexts,
                            printer,    {}};
};

}  // namespace fuzzsupport
