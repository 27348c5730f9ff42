#include "query_figures.h"

#include <stdexcept>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/environment.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

struct Timed {
  std::vector<std::string> argv;
  std::vector<double> times;
  std::string output;
  int exitStatus = 0;
};

void Expect(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

void RunOnce(Timed& command) {
  const CommandRun run = RunCommand(command.argv);
  Expect(run.exitStatus == command.exitStatus,
         command.argv[0] + " " + command.argv[1] + " ended with " + std::to_string(run.exitStatus));
  command.times.push_back(run.elapsed.count());
  command.output = run.output;
}

// Each command once to warm the caches, then `runs` rounds in which every command runs once.
void TimeAlternated(std::vector<Timed*> commands, int runs) {
  for (Timed* command : commands) {
    RunOnce(*command);
    command->times.clear();
  }
  for (int i = 0; i < runs; ++i) {
    for (Timed* command : commands) RunOnce(*command);
  }
}

// The files below the directory and their bytes.
std::pair<std::size_t, std::size_t> FilesAndBytes(const fs::path& dir) {
  std::size_t files = 0, bytes = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    bytes += entry.file_size();
  }
  return {files, bytes};
}

// zelvo site into a new directory, alternated with cp -r of what it wrote into another new
// one: the cost of the files themselves. Neither clock sees the directories removed first.
void MeasureSite(const fs::path& program, const BenchInstallation& install, int runs,
                 QueryFigures& figures) {
  const fs::path work = install.root;
  const fs::path site = work / "site";
  const fs::path copy = work / "site-copy";
  Timed write{{program.string(), "site", site.string()}, {}, {}, 0};
  Timed cp{{"cp", "-r", site.string(), copy.string()}, {}, {}, 0};
  for (int i = 0; i <= runs; ++i) {
    fs::remove_all(site);
    fs::remove_all(copy);
    RunOnce(write);
    RunOnce(cp);
    if (i == 0) {  // the warm-up round
      write.times.clear();
      cp.times.clear();
    }
  }
  figures.site = Median(write.times);
  figures.siteCopy = Median(cp.times);
  std::tie(figures.siteFiles, figures.siteBytes) = FilesAndBytes(site);
  figures.searchDataBytes = fs::file_size(site / "en" / "search-data.js");
  figures.startPageBytes = fs::file_size(site / "en" / "index.html") + figures.searchDataBytes;
  // The names of the benchmark catalog are unique: a page for each record.
  const std::size_t pages = FilesAndBytes(site / "en" / "types").first;
  Expect(pages == install.records, "zelvo site wrote " + std::to_string(pages) + " type pages");
}

std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

QueryFigures MeasureQuery(const BenchInstallation& install, const fs::path& stage, int runs) {
  const fs::path program = install.root / "bin" / "zelvo";
  // A copy, not a link: zelvo finds the installation beside the file it was started from.
  fs::copy_file(stage / "bin" / "zelvo", program, fs::copy_options::overwrite_existing);
  fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);

  // The anchor and the program alike in the C locale, with the catalog's own language.
  const platform::ScopedEnvironment locale("LC_ALL", "C");
  const platform::ScopedEnvironment lang("LANG", std::nullopt);
  // The benchmarker's own settings (~/.config/zelvo) must not change what is measured.
  const platform::ScopedEnvironment userSettings("XDG_CONFIG_HOME", "/dev/null/zelvo-bench");
  Timed show{{program.string(), "show", install.lastName}, {}, {}, 0};
  Timed grep{{"grep", "-m1", "^CPNM " + install.lastName, install.catalogFile}, {}, {}, 0};
  Timed json{{program.string(), "export", "--format", "json"}, {}, {}, 0};
  TimeAlternated({&show, &grep}, runs);
  TimeAlternated({&json}, runs);

  Expect(show.output.starts_with("Type: " + install.lastName + "\n"),
         "zelvo show printed " + show.output.substr(0, 80));
  Expect(grep.output.starts_with("CPNM " + install.lastName), "grep -m1 found " + grep.output);
  QueryFigures figures;
  figures.showLast = Median(show.times);
  figures.grepLast = Median(grep.times);
  figures.exportJson = Median(json.times);
  figures.exportBytes = json.output.size();
  figures.exportedRecords = CountOf(json.output, "\"name\":");
  Expect(figures.exportedRecords == install.records,
         "zelvo export printed " + std::to_string(figures.exportedRecords) + " records");
  MeasureSite(program, install, runs, figures);
  return figures;
}

}  // namespace bench
