// Drives the whole catalog, from its start-up load to Ctrl-Q, with arbitrary keys on the
// in-memory console, over the sample library of the staged installation: every dialog, the
// help, the substitution search, saving pages (into a scratch directory), printing (to a
// printer that drops the page), and the shell and the viewer, which cannot be started here.
// No key sequence may crash or hang the program or leave the page numbers out of range.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_support.h"
#include "startup/catalog_main_loop.h"

#ifndef ZELVO_FUZZ_STAGE
#define ZELVO_FUZZ_STAGE ""
#endif

namespace {

// The keys that count; a longer input adds nothing a shorter one cannot reach.
constexpr std::size_t kMaxKeys = 4096;

std::string ReadStaged(const std::string& relative) {
  const std::string path = std::string(ZELVO_FUZZ_STAGE) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "main_loop_fuzz: the staged installation lacks %s\n", path.c_str());
    std::abort();
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample library in the scratch installation, a current directory for saved pages, and a
// shell that cannot be started.
std::string PrepareInstallation() {
  const fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  for (const char* language : {"en", "de"}) {
    const std::string l = language;
    for (const std::string& file : {"library/zelvo_" + l + ".edf", "library/ver_" + l + ".txt",
                                    "library/info_" + l + ".txt", "help/zelvo_" + l + ".hlp"}) {
      install.Write(file, ReadStaged(file));
    }
  }
  install.Write("library/subst.dat", ReadStaged("library/subst.dat"));
  const std::string pages = install.Path("pages");
  std::filesystem::create_directories(pages);
  ::setenv("COMSPEC", install.Path("no-such-shell").c_str(), 1);
  return pages;
}

// The directory the fuzzer was started in, where it reads and writes its corpus, is the
// current one again when the object goes.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) : previous_(::open(".", O_RDONLY | O_CLOEXEC)) {
    if (previous_ < 0 || ::chdir(dir.c_str()) != 0) std::abort();
  }
  ~InDirectory() {
    if (::fchdir(previous_) != 0) std::abort();
    ::close(previous_);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  int previous_;
};

void RemovePages(const std::string& pages) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(pages, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

// The first byte chooses the language (bit 0: German); then each byte is a key, and a 0 byte
// makes the byte after it the scan code of an extended key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string pages = PrepareInstallation();
  if (size < 1) return 0;

  fuzzsupport::CatalogContext context;
  context.settings.languageCode = (data[0] & 1) != 0 ? "de" : "en";
  std::size_t keys = 0;
  for (std::size_t i = 1; i < size && keys < kMaxKeys; ++i, ++keys) {
    if (data[i] == 0 && i + 1 < size) {
      context.console.PressScan(data[++i]);
    } else {
      context.console.Press(platform::Key::Char(data[i]));
    }
  }
  // Only the last frame is kept, and the page numbers are checked at every key.
  context.console.OnRead([&](platform::VirtualConsole& console) {
    console.ForgetFrames();
    const ucatalog::PageState& p = context.pages;
    if (p.DescriptionPage < 1 || p.DescriptionPage > 5 || p.PinPage < 1 || p.PinPage > 3) {
      std::abort();
    }
  });
  const InDirectory inPages(pages);
  try {
    // Only a catalog that cannot be read ends the program, and the sample library can.
    if (startup::CatalogMainLoop(context.catalog) == ucatalog::LoadOutcome::NoDatabase) {
      std::fprintf(stderr, "main_loop_fuzz: the sample library could not be read\n");
      std::abort();
    }
  } catch (const platform::EndOfSession&) {
    // The keys ran out.
  }
  RemovePages(pages);
  return 0;
}
