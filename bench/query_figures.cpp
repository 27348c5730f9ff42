#include "query_figures.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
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
  const std::string names[3] = {install.firstName, install.middleName, install.lastName};
  std::vector<Timed> shows, greps;
  for (const std::string& name : names) {
    shows.push_back({{program.string(), "show", name}, {}, {}, 0});
    greps.push_back({{"grep", "-A", "100", "^CPNM " + name, install.catalogFile}, {}, {}, 0});
  }
  Timed find{{program.string(), "find", install.findText}, {}, {}, 0};
  Timed grepFind{{"grep", "-c", "^CPNM " + install.findText, install.catalogFile}, {}, {}, 0};
  Timed json{{program.string(), "export", "--format", "json"}, {}, {}, 0};
  Timed csv{{program.string(), "export", "--format", "csv"}, {}, {}, 0};
  Timed cat{{"cat", install.catalogFile}, {}, {}, 0};
  std::vector<Timed*> all;
  for (std::size_t i = 0; i < 3; ++i) {
    all.push_back(&shows[i]);
    all.push_back(&greps[i]);
  }
  for (Timed* command : {&find, &grepFind, &json, &csv, &cat}) all.push_back(command);
  TimeAlternated(all, runs);

  QueryFigures figures;
  for (std::size_t i = 0; i < 3; ++i) {
    Expect(shows[i].output.starts_with("Type: " + names[i] + "\n"),
           "zelvo show printed " + shows[i].output.substr(0, 80));
    Expect(greps[i].output.starts_with("CPNM " + names[i]),
           "grep -A 100 found " + greps[i].output.substr(0, 80));
    figures.shows[i] = {names[i], Median(shows[i].times), Median(greps[i].times)};
  }
  figures.findLines = CountOf(find.output, "\n");
  Expect(figures.findLines == install.findHits,
         "zelvo find " + install.findText + " printed " + std::to_string(figures.findLines) +
             " lines, not " + std::to_string(install.findHits));
  Expect(grepFind.output == std::to_string(install.findHits) + "\n",
         "grep -c found " + grepFind.output);
  figures.find = Median(find.times);
  figures.grepFind = Median(grepFind.times);
  figures.exportJson = Median(json.times);
  figures.exportCsv = Median(csv.times);
  figures.cat = Median(cat.times);
  Expect(cat.output.size() == install.catalogBytes, "cat printed less than the catalog");
  figures.exportBytes = json.output.size();
  figures.exportedRecords = CountOf(json.output, "\"name\":");
  Expect(figures.exportedRecords == install.records,
         "zelvo export printed " + std::to_string(figures.exportedRecords) + " records");
  Expect(CountOf(csv.output, "\n") >= install.records + 1,
         "zelvo export --format csv printed too little");
  MeasureSite(program, install, runs, figures);
  return figures;
}

}  // namespace bench
