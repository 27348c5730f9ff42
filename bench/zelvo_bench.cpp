// Zelvo's benchmarks in one run: the real program and its anchors (grep, cat) as whole processes
// started alike in a pseudo-terminal, their runs alternated, and one main-loop cycle in process
// (Google Benchmark). Prints one table of figures, ratios and targets.
//
//   zelvo_bench [--stage DIR] [--work DIR] [--runs N] [--idle SECONDS] [--smoke]
//               [--benchmark_... flags of Google Benchmark]
//
// --smoke runs every measurement once on small catalogs and judges no target: it only shows
// that the harness still works. Without it the exit code is 0 whatever the figures are, and
// not 0 when a figure could not be measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_installation.h"
#include "child_process.h"
#include "query_figures.h"
#include "socket_match_bench.h"
#include "support/catalog_harness.h"
#include "ucatalog/catalog_names.h"
#include "ucatalog/catalog_records.h"
#include "ucatalog/component_loader.h"
#include "ucatalog/data_page.h"
#include "ucatalog/type_list_loader.h"

namespace {

namespace fs = std::filesystem;
using bench::BenchInstallation;
using bench::Seconds;

// xterm's cursor keys in keypad-transmit mode, which curses programs switch on.
constexpr std::string_view kDownKey = "\x1bOB";
constexpr std::string_view kUpKey = "\x1bOA";

// Repetitions of each in-process benchmark, run in random interleaved order so that a change
// of the machine's load during the run touches every figure alike.
constexpr int kRepetitions = 15;

struct Options {
  fs::path stage = ZELVO_STAGE_DIR;
  fs::path work = ZELVO_BENCH_WORK_DIR;
  bool smoke = false;
  int runs = 21;
  double idleSeconds = 10.0;
  std::vector<char*> benchmarkArgs;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  options.benchmarkArgs.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--smoke") {
      options.smoke = true;
    } else if (arg == "--stage" && hasValue) {
      options.stage = argv[++i];
    } else if (arg == "--work" && hasValue) {
      options.work = argv[++i];
    } else if (arg == "--runs" && hasValue) {
      options.runs = std::max(1, std::stoi(argv[++i]));
    } else if (arg == "--idle" && hasValue) {
      options.idleSeconds = std::stod(argv[++i]);
    } else {
      options.benchmarkArgs.push_back(argv[i]);
    }
  }
  if (options.smoke) {
    options.runs = std::min(options.runs, 2);
    options.idleSeconds = std::min(options.idleSeconds, 1.0);
  }
  return options;
}

// ---------------------------------------------------------------------------------------------
// In-process figure (Google Benchmark): one main-loop cycle, with nothing to compare it with

// A catalog context on a VirtualConsole whose program directory is a benchmark installation.
std::unique_ptr<testsupport::CatalogHarness> CatalogOn(const BenchInstallation& install) {
  auto harness = std::make_unique<testsupport::CatalogHarness>();
  const std::string programDir = (install.root / "bin").string() + "/";
  if (programDir.size() > 255) throw std::runtime_error("installation path too long");
  harness->settings.programDir = programDir;
  return harness;
}

// Keeps the median real time of each benchmark (or its only run), and prints as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        errors_.push_back(run.benchmark_name() + ": " + run.error_message);
        continue;
      }
      if (!run.aggregate_name.empty() && run.aggregate_name != "median") continue;
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string& name = run.run_name.function_name;
      if (run.aggregate_name == "median" || times_.find(name) == times_.end()) {
        times_[name] = seconds;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::optional<double> Seconds(const std::string& name) const {
    const auto it = times_.find(name);
    if (it == times_.end()) return std::nullopt;
    return it->second;
  }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  std::map<std::string, double> times_;
  std::vector<std::string> errors_;
};

// What the main loop does between two keys: repaint the catalog screen and the data page of
// the loaded record, and hand the grid to the console.
void MainLoopCycleBenchmark(benchmark::State& state, testsupport::CatalogHarness& h) {
  int presented = 0;
  for (auto _ : state) {
    ucatalog::DrawCatalogScreen(h.catalog);
    ucatalog::DrawDataPage(h.catalog, h.pages.DescriptionPage, h.pages.PinPage);
    h.screen.Present();
    if (++presented == 1024) {
      state.PauseTiming();
      h.console.ForgetFrames();
      state.ResumeTiming();
      presented = 0;
    }
  }
  h.console.ForgetFrames();
}

// The near-name search of F3 over a full type list of 6000 tube-like names (heater voltage,
// letters, a number and an envelope suffix) and a full substitution table, for a short typed
// text that many names begin with or contain: the most work one search does.
struct NearNameData {
  NearNameData() {
    const char* heaters[] = {"1", "2", "3", "5", "6", "7", "12", "25", "35", "50"};
    const char* suffixes[] = {"", "G", "GT", "GTA", "A", "B", "WA", "GB"};
    for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
      const std::size_t i = slot - 1;
      std::string name = heaters[i % 10];
      name += static_cast<char>('A' + (i / 10) % 26);
      name += static_cast<char>('A' + (i / 260) % 26);
      name += std::to_string(1 + (i / 7) % 9);
      name += suffixes[(i / 3) % 8];
      typeList->TypeNames(slot) = name;
    }
    for (std::size_t entry = 1; entry <= usubst::kSubstitutionEntries; ++entry) {
      (*substitutions)(entry).Designation = typeList->TypeNames(entry).View();
      (*substitutions)(entry).Substitute = typeList->TypeNames(6001 - entry).View();
    }
    (*substitutions)(usubst::kSubstitutionEntries).Designation = kTyped;
  }
  static constexpr std::string_view kTyped = "6A";
  std::unique_ptr<ucatalog::TypeList> typeList = std::make_unique<ucatalog::TypeList>();
  std::unique_ptr<usubst::SubstitutionTable> substitutions =
      std::make_unique<usubst::SubstitutionTable>();
};

void NearNamesBenchmark(benchmark::State& state, const NearNameData& data) {
  std::size_t found = 0;
  for (auto _ : state) {
    found = ucatalog::NearNames(*data.typeList, *data.substitutions, NearNameData::kTyped).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["candidates"] = static_cast<double>(found);
  if (found == 0) state.SkipWithError("no near names found");
}

class InProcessBenchmarks {
 public:
  InProcessBenchmarks(const Options& options, const BenchInstallation& small,
                      const BenchInstallation& real) {
    harness_ = CatalogOn(small);
    testsupport::CatalogHarness* h = harness_.get();
    ucatalog::LoadTypeList(h->catalog);
    ucatalog::LoadComponent(h->catalog, small.firstName);
    h->pages.DescriptionPage = 2;
    h->console.ForgetFrames();
    Add(options, "MainLoopCycle",
        [h](benchmark::State& state) { MainLoopCycleBenchmark(state, *h); });
    Add(options, "NearNames/6000",
        [data = nearNames_.get()](benchmark::State& state) { NearNamesBenchmark(state, *data); });
    Add(options, "SocketMatch/" + std::to_string(real.records), bench::SocketMatchBenchmark(real));
  }

  void Run(CollectingReporter& reporter) { benchmark::RunSpecifiedBenchmarks(&reporter); }

 private:
  static void Add(const Options& options, const std::string& name,
                  std::function<void(benchmark::State&)> body) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
        name.c_str(), [body](benchmark::State& state) { body(state); });
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
    if (options.smoke) {
      b->Iterations(1)->Repetitions(1);
    } else {
      b->MinTime(0.2)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    }
  }

  std::unique_ptr<testsupport::CatalogHarness> harness_;
  std::unique_ptr<NearNameData> nearNames_ = std::make_unique<NearNameData>();
};

// How many cells each of the six page flips of the real program's session changes on the
// screen: the least any terminal output for a flip has to rewrite.
std::vector<double> ChangedCellsPerFlip(const BenchInstallation& install) {
  const std::unique_ptr<testsupport::CatalogHarness> h = CatalogOn(install);
  ucatalog::LoadTypeList(h->catalog);
  ucatalog::LoadComponent(h->catalog, install.firstName);
  const auto draw = [&](int page) {
    ucatalog::DrawCatalogScreen(h->catalog);
    ucatalog::DrawDataPage(h->catalog, static_cast<std::uint8_t>(page), 1);
    return h->screen.Cells();
  };
  const int pages[] = {1, 2, 3, 4, 3, 2, 1};
  std::vector<double> changed;
  for (std::size_t i = 0; i + 1 < std::size(pages); ++i) {
    const platform::Grid before = draw(pages[i]);
    const platform::Grid after = draw(pages[i + 1]);
    double cells = 0;
    for (std::size_t c = 0; c < before.size(); ++c) cells += before[c] == after[c] ? 0 : 1;
    changed.push_back(cells);
  }
  return changed;
}

// ---------------------------------------------------------------------------------------------
// Whole-process figures: the program and its anchors started alike, through the same
// pseudo-terminal launcher, and their runs alternated.

void Expect(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// The anchors run in the C locale, so that grep compares bytes as the program does.
const std::vector<std::string> kAnchorLocale = {"LC_ALL=C"};

// Seconds from the start of the anchor until it has ended.
double TimeAnchor(const bench::PtyCommand& command, std::string_view expected) {
  bench::PtySession session(command);
  const std::optional<Seconds> ended = session.WaitForExit(Seconds(30));
  Expect(ended.has_value(), command.argv[0] + " did not end");
  // What it wrote proves that it did the work (cat writes to /dev/null).
  Expect(command.discardOutput || session.ReadUntil(expected, Seconds(0)).has_value(),
         command.argv[0] + " did not write " + std::string(expected));
  return ended->count();
}

double TimeGrepCount(const BenchInstallation& install) {
  return TimeAnchor({{"grep", "-c", "^CPNM", install.catalogFile}, kAnchorLocale, false},
                    std::to_string(install.records) + "\r\n");
}

double TimeGrepFirstMatch(const BenchInstallation& install) {
  return TimeAnchor(
      {{"grep", "-m1", "^CPNM " + install.lastName, install.catalogFile}, kAnchorLocale, false},
      "CPNM " + install.lastName);
}

double TimeCat(const BenchInstallation& install) {
  return TimeAnchor({{"cat", install.catalogFile}, kAnchorLocale, true}, "");
}

// Seconds from the start of the program until the first tube's name is on its terminal.
double TimeToFirstTube(const BenchInstallation& install) {
  bench::PtySession session(install.program.string());
  const std::optional<Seconds> shown = session.ReadUntil(install.firstName, Seconds(30));
  Expect(shown.has_value(), "the program never showed " + install.firstName + " on " +
                                std::to_string(install.records) + " records");
  return shown->count();
}

// Runs every measurement once to warm the caches, then `runs` rounds of all of them in turn,
// so that a change of the machine's load touches each alike. The median of each.
std::vector<double> Alternated(const std::vector<std::function<double()>>& measurements, int runs) {
  for (const auto& measure : measurements) measure();
  std::vector<std::vector<double>> times(measurements.size());
  for (int round = 0; round < runs; ++round) {
    for (std::size_t i = 0; i < measurements.size(); ++i) times[i].push_back(measurements[i]());
  }
  std::vector<double> medians;
  for (const std::vector<double>& t : times) medians.push_back(bench::Median(t));
  return medians;
}

// Waits for the clock's next update and lets it pass, so that the next one falls outside
// whatever is measured next.
void AfterClockUpdate(bench::PtySession& session) {
  session.ReadSome(Seconds(1.5));
  session.ReadUntilQuiet(Seconds(0.05), Seconds(1));
}

// The program waits for a key again when nothing has come for this long.
constexpr Seconds kQuiet(0.1);

struct LoadFigure {
  double seconds = 0;  // from the Enter of the search until the last byte of the new screen
  std::size_t bytes = 0;
};

// F3, the name (typed in lower case, as a user would), and Enter, timed from the Enter.
LoadFigure SearchByName(bench::PtySession& session, const std::string& name, bool timed) {
  session.Send("\x1bOR");  // F3
  session.ReadUntilQuiet(kQuiet, Seconds(2));
  std::string typed = name;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  session.Send(typed);
  session.ReadUntilQuiet(kQuiet, Seconds(2));
  if (timed) AfterClockUpdate(session);
  const Seconds sent = session.SinceStart();
  session.Send("\r");
  const std::size_t bytes = session.ReadUntilQuiet(kQuiet, Seconds(5));
  Expect(bytes > 0, "the search for " + name + " wrote nothing");
  return {(session.LastOutputAt() - sent).count(), bytes};
}

struct SessionFigures {
  std::size_t startupBytes = 0;  // from the start until the first tube is shown
  std::vector<double> flipBytes;
  double idleCpu = 0;             // seconds, from the program's CPU clock
  double idleStatCpu = 0;         // seconds, utime + stime of /proc/PID/stat
  double lastLoadSeconds = 0;     // median of the timed loads
  std::size_t lastLoadBytes = 0;  // the first of them, from the first tube's screen
  double grepFirstMatch = 0;      // median of the runs alternated with the loads
};

// One run of the real program on the main screen: an idle spell, page flips through the first
// record's description (down three pages and back up), then loads of the last record by its
// name, each after one of the first record and alternated with grep -m1 for it.
SessionFigures MeasureSession(const BenchInstallation& install, double idleSeconds, int runs) {
  SessionFigures figures;
  bench::PtySession session(install.program.string());
  Expect(session.ReadUntil(install.firstName, Seconds(30)).has_value(),
         "the program never showed its first tube");
  session.ReadUntilQuiet(Seconds(0.2), Seconds(3));
  figures.startupBytes = session.BytesRead();

  const std::optional<Seconds> cpu0 = session.CpuTime();
  const std::optional<Seconds> stat0 = session.StatCpuTime();
  session.ReadFor(Seconds(idleSeconds));
  const std::optional<Seconds> cpu1 = session.CpuTime();
  const std::optional<Seconds> stat1 = session.StatCpuTime();
  Expect(cpu0 && cpu1 && stat0 && stat1, "cannot read the program's CPU time");
  figures.idleCpu = (*cpu1 - *cpu0).count() / idleSeconds * 10.0;
  figures.idleStatCpu = (*stat1 - *stat0).count() / idleSeconds * 10.0;

  for (int flip = 0; flip < 6; ++flip) {
    AfterClockUpdate(session);
    session.Send(flip < 3 ? kDownKey : kUpKey);
    const std::size_t bytes = session.ReadUntilQuiet(Seconds(0.15), Seconds(2));
    Expect(bytes > 0, "a page flip wrote nothing");
    figures.flipBytes.push_back(static_cast<double>(bytes));
  }

  TimeGrepFirstMatch(install);
  std::vector<double> loads, greps;
  for (int round = 0; round < runs; ++round) {
    const LoadFigure load = SearchByName(session, install.lastName, true);
    if (round == 0) figures.lastLoadBytes = load.bytes;
    loads.push_back(load.seconds);
    greps.push_back(TimeGrepFirstMatch(install));
    SearchByName(session, install.firstName, false);
  }
  figures.lastLoadSeconds = bench::Median(loads);
  figures.grepFirstMatch = bench::Median(greps);
  return figures;
}

// Peak resident memory of the program on a catalog: after start-up and a load of the record in
// the list's last slot.
std::size_t PeakMemory(const BenchInstallation& install) {
  bench::PtySession session(install.program.string());
  Expect(session.ReadUntil(install.firstName, Seconds(30)).has_value(),
         "the program never showed its first tube");
  session.ReadUntilQuiet(Seconds(0.2), Seconds(3));
  SearchByName(session, install.lastListedName, false);
  const std::optional<std::size_t> peak = session.PeakMemory();
  Expect(peak.has_value(), "cannot read the program's peak memory");
  return *peak;
}

// ---------------------------------------------------------------------------------------------
// The table

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Ms(double seconds) {
  return Format("%.2f ms", seconds * 1e3);
}
std::string Us(double seconds) {
  return Format("%.2f us", seconds * 1e6);
}
std::string Ratio(double ratio) {
  return Format("%.2fx", ratio);
}

struct Row {
  std::string number, what, measured, comparedWith, ratio, target, verdict;
};

class Table {
 public:
  explicit Table(bool judge) : judge_(judge) {}

  void Add(std::string number, std::string what, std::string measured, std::string comparedWith,
           std::string ratio, std::string target, bool pass) {
    rows_.push_back({std::move(number), std::move(what), std::move(measured),
                     std::move(comparedWith), std::move(ratio), std::move(target),
                     judge_ ? (pass ? "PASS" : "MISS") : "-"});
  }

  void Print() const {
    std::vector<Row> all = rows_;
    all.insert(all.begin(), Row{"#", "figure", "measured", "compared with", "ratio", "target",
                                judge_ ? "result" : "(smoke)"});
    std::size_t w[6] = {};
    for (const Row& r : all) {
      const std::string* cells[6] = {&r.number,       &r.what,  &r.measured,
                                     &r.comparedWith, &r.ratio, &r.target};
      for (int i = 0; i < 6; ++i) w[i] = std::max(w[i], cells[i]->size());
    }
    for (const Row& r : all) {
      std::printf("%-*s  %-*s  %-*s  %-*s  %-*s  %-*s  %s\n", static_cast<int>(w[0]),
                  r.number.c_str(), static_cast<int>(w[1]), r.what.c_str(), static_cast<int>(w[2]),
                  r.measured.c_str(), static_cast<int>(w[3]), r.comparedWith.c_str(),
                  static_cast<int>(w[4]), r.ratio.c_str(), static_cast<int>(w[5]), r.target.c_str(),
                  r.verdict.c_str());
    }
  }

 private:
  bool judge_;
  std::vector<Row> rows_;
};

double Required(const CollectingReporter& reporter, const std::string& name) {
  const std::optional<double> seconds = reporter.Seconds(name);
  Expect(seconds.has_value(), "no figure for " + name);
  return *seconds;
}

std::string Kb(std::size_t bytes) {
  return Format("%.1f KB", static_cast<double>(bytes) / 1024.0);
}

// The start-up figures of one catalog shape: the catalog and a 5-record one of the same shape.
struct StartFigures {
  double firstTube = 0, grepCount = 0, firstTubeTiny = 0, grepCountTiny = 0, cat = 0, catTiny = 0;
  double ProgramWork() const { return firstTube - firstTubeTiny; }
  double GrepWork() const { return grepCount - grepCountTiny; }
  double CatWork() const { return cat - catTiny; }
};

// The rows of one catalog's start, and those of the companion on it.
void AddCatalogRows(Table& table, const std::string& suffix, const std::string& shape,
                    const BenchInstallation& install, const StartFigures& s,
                    const bench::QueryFigures& q) {
  const std::string n = std::to_string(install.records);
  table.Add("1" + suffix, "start to first tube, " + n + " " + shape + " [pty]", Ms(s.firstTube),
            "grep -c '^CPNM' " + Ms(s.grepCount) + " [pty]", Ratio(s.firstTube / s.grepCount),
            "<= 1.3x", s.firstTube <= 1.3 * s.grepCount);
  table.Add("2" + suffix, "file work of start-up: " + n + " minus 5 " + shape + " [pty]",
            Ms(s.firstTube) + " - " + Ms(s.firstTubeTiny) + " = " + Ms(s.ProgramWork()),
            "grep -c " + Ms(s.grepCount) + " - " + Ms(s.grepCountTiny) + " = " + Ms(s.GrepWork()) +
                " (cat " + Ms(s.CatWork()) + ")",
            Ratio(s.ProgramWork() / s.GrepWork()), "<= 1.5x",
            s.ProgramWork() <= 1.5 * s.GrepWork());
  const char* positions[] = {"first", "middle", "last"};
  for (std::size_t i = 0; i < 3; ++i) {
    const bench::ShowFigure& f = q.shows[i];
    table.Add(
        "Z1" + suffix,
        "zelvo show " + f.name + ", the " + positions[i] + " of " + n + " " + shape + " [proc]",
        Ms(f.show), "grep -A 100 '^CPNM " + f.name + "' " + Ms(f.grep) + " [proc]",
        Ratio(f.show / f.grep), "<= 1.3x", f.show <= 1.3 * f.grep);
  }
  table.Add(
      "Z2" + suffix,
      "zelvo find " + install.findText + " (" + std::to_string(q.findLines) + " types) [proc]",
      Ms(q.find), "grep -c '^CPNM " + install.findText + "' " + Ms(q.grepFind) + " [proc]",
      Ratio(q.find / q.grepFind), "<= 1.5x", q.find <= 1.5 * q.grepFind);
  table.Add("Z3" + suffix,
            "zelvo export --format json, " + n + " " + shape +
                Format(" (%.1f MB) [proc]", static_cast<double>(q.exportBytes) / 1e6),
            Ms(q.exportJson), "cat FILE " + Ms(q.cat) + " [proc]", Ratio(q.exportJson / q.cat),
            "<= 5x", q.exportJson <= 5.0 * q.cat);
  table.Add("Z4" + suffix, "zelvo export --format csv, " + n + " " + shape + " [proc]",
            Ms(q.exportCsv), "cat FILE " + Ms(q.cat) + " [proc]", Ratio(q.exportCsv / q.cat),
            "<= 5x", q.exportCsv <= 5.0 * q.cat);
}

void PrintLoad(const char* when) {
  double load[3] = {};
  const int loads = ::getloadavg(load, 3);
  std::printf("Load average %s: %.2f %.2f %.2f\n", when, loads > 0 ? load[0] : 0.0,
              loads > 1 ? load[1] : 0.0, loads > 2 ? load[2] : 0.0);
}

int Run(const Options& options) {
  const std::size_t smallCount = options.smoke ? 300 : 6000;
  const std::size_t largeCount = options.smoke ? 600 : 12000;
  std::printf("Generating the benchmark catalogs under %s\n", options.work.c_str());
  PrintLoad("at the start");
  const BenchInstallation tiny =
      bench::MakeBenchInstallation(options.work / "cat5", options.stage, 5);
  const BenchInstallation small =
      bench::MakeBenchInstallation(options.work / "cat6000", options.stage, smallCount);
  const BenchInstallation large =
      bench::MakeBenchInstallation(options.work / "cat12000", options.stage, largeCount);
  const BenchInstallation realTiny =
      bench::MakeSampleShapedInstallation(options.work / "real5", options.stage, 5);
  const BenchInstallation real =
      bench::MakeSampleShapedInstallation(options.work / "real6000", options.stage, smallCount);
  const std::string smallN = std::to_string(small.records);
  const std::string largeN = std::to_string(large.records);

  // The whole processes first, while this process is still small.
  std::printf("Timing the program and its anchors, alternated (%d rounds, medians)...\n",
              options.runs);
  const std::vector<double> startup = Alternated(
      {[&] { return TimeToFirstTube(small); }, [&] { return TimeGrepCount(small); },
       [&] { return TimeToFirstTube(tiny); }, [&] { return TimeGrepCount(tiny); },
       [&] { return TimeCat(small); }, [&] { return TimeCat(tiny); },
       [&] { return TimeToFirstTube(real); }, [&] { return TimeGrepCount(real); },
       [&] { return TimeToFirstTube(realTiny); }, [&] { return TimeGrepCount(realTiny); },
       [&] { return TimeCat(real); }, [&] { return TimeCat(realTiny); }},
      options.runs);
  const StartFigures synthetic{startup[0], startup[1], startup[2],
                               startup[3], startup[4], startup[5]};
  const StartFigures realShaped{startup[6], startup[7],  startup[8],
                                startup[9], startup[10], startup[11]};
  PrintLoad("after the start-up figures");

  const bench::QueryFigures query = bench::MeasureQuery(small, options.stage, options.runs);
  const bench::QueryFigures realQuery = bench::MeasureQuery(real, options.stage, options.runs);
  PrintLoad("after the companion's figures");
  const SessionFigures session = MeasureSession(small, options.idleSeconds, options.runs);
  const std::size_t peakMemory = PeakMemory(large);
  const std::vector<double> changedCells = ChangedCellsPerFlip(small);
  std::vector<double> bytesPerCell;
  for (std::size_t i = 0; i < session.flipBytes.size() && i < changedCells.size(); ++i) {
    bytesPerCell.push_back(session.flipBytes[i] / std::max(1.0, changedCells[i]));
  }
  const double flipBytesPerCell = bench::Median(bytesPerCell);
  const std::size_t socketMatches = bench::SocketMatchCount(real);

  InProcessBenchmarks inProcess(options, small, real);
  CollectingReporter reporter;
  inProcess.Run(reporter);
  for (const std::string& error : reporter.Errors()) std::fprintf(stderr, "%s\n", error.c_str());
  Expect(reporter.Errors().empty(), "a benchmark failed");
  const double cycle = Required(reporter, "MainLoopCycle");
  const double nearNames = Required(reporter, "NearNames/6000");

  Table table(!options.smoke);
  AddCatalogRows(table, "", "synthetic records", small, synthetic, query);
  AddCatalogRows(table, "r", "sample-shaped records", real, realShaped, realQuery);
  table.Add("3a", "F3 to the last record on screen, " + smallN + " [pty]",
            Ms(session.lastLoadSeconds),
            "grep -m1 '^CPNM " + small.lastName + "' " + Ms(session.grepFirstMatch) + " [pty]",
            Ratio(session.lastLoadSeconds / session.grepFirstMatch), "<= 0.5x",
            session.lastLoadSeconds <= 0.5 * session.grepFirstMatch);
  table.Add("3b", "bytes written by that F3 load [pty]", Kb(session.lastLoadBytes), "-", "-",
            "<= 4 KB", session.lastLoadBytes <= 4096);
  table.Add("4", "page flip: bytes per changed cell (median of 6) [pty]",
            Format("%.2f B/cell", flipBytesPerCell),
            Format("%.0f B for ", bench::Median(session.flipBytes)) +
                Format("%.0f cells", bench::Median(changedCells)),
            "-", "<= 1.6", flipBytesPerCell <= 1.6);
  table.Add("5", "peak memory (VmHWM), " + largeN + " records [pty]",
            Format("%.2f MiB", static_cast<double>(peakMemory) / 1048576.0), "-", "-", "< 8 MiB",
            peakMemory < 8u * 1048576u);
  table.Add("6", "CPU idling 10 s on the main screen [pty]", Ms(session.idleCpu),
            "utime+stime " + Ms(session.idleStatCpu), "-", "< 10 ms",
            session.idleCpu < 0.010 && session.idleStatCpu < 0.010);
  table.Add("7", "main-loop cycle: repaint + present [GB]", Us(cycle), "-", "-", "< 50 us",
            cycle < 50e-6);
  table.Add("8", "F3 near names of \"6A\" over 6000 names [GB]", Ms(nearNames), "-", "-", "< 1 ms",
            nearNames < 1e-3);

  const double socketMatch = Required(reporter, "SocketMatch/" + std::to_string(real.records));
  table.Add("9",
            "F6 what fits the socket of " + real.firstName + " (" + std::to_string(socketMatches) +
                " types), one pass over " + std::to_string(real.records) +
                " sample-shaped records [GB]",
            Ms(socketMatch), "-", "-", "< 30 ms", socketMatch < 0.030 && socketMatches > 0);
  table.Add("S1",
            "zelvo site, " + smallN + " synthetic records: " + std::to_string(query.siteFiles) +
                " files, " + Format("%.1f MB [proc]", static_cast<double>(query.siteBytes) / 1e6),
            Ms(query.site), "cp -r of the site " + Ms(query.siteCopy) + " [proc]",
            Ratio(query.site / query.siteCopy), "<= 5x", query.site <= 5.0 * query.siteCopy);
  table.Add("S2", "start page + search data a phone loads, " + smallN + " synthetic records",
            Kb(query.startPageBytes), "search data " + Kb(query.searchDataBytes), "-", "< 1 MB",
            query.startPageBytes < 1024 * 1024);

  double load[3] = {};
  const int loads = ::getloadavg(load, 3);
  std::printf(
      "\nZelvo benchmarks: %ld cores, load average %.2f %.2f %.2f; synthetic catalogs of %s "
      "records (%.1f MB) and %s records (%.1f MB), sample-shaped catalog of %zu records "
      "(%.1f MB), all CR LF\n\n",
      ::sysconf(_SC_NPROCESSORS_ONLN), loads > 0 ? load[0] : 0.0, loads > 1 ? load[1] : 0.0,
      loads > 2 ? load[2] : 0.0, smallN.c_str(), static_cast<double>(small.catalogBytes) / 1e6,
      largeN.c_str(), static_cast<double>(large.catalogBytes) / 1e6, real.records,
      static_cast<double>(real.catalogBytes) / 1e6);
  table.Print();
  std::printf(
      "\nSynthetic records: generated, 10-20 pins and 10-60 description lines each. Sample-shaped\n"
      "       (rows ...r, 9): the staged sample catalog's records repeated in file order and\n"
      "       renamed RS00000, RS00001, ...\n"
      "[pty]  whole processes started alike in an 80x25 pseudo-terminal (TERM=xterm-256color,\n"
      "       LANG=C.UTF-8; the anchors grep and cat with LC_ALL=C, cat's output to /dev/null),\n"
      "       medians of %d alternated rounds after one warm-up round. The program: %s.\n"
      "       1-2: from the start until the first tube's name is on the terminal, against the\n"
      "       anchor's start to end; the file work is the 6000-record figure minus the same\n"
      "       figure on a 5-record catalog of the same shape, on both sides. 3: from the Enter\n"
      "       of the search until the last byte of the new screen (the program then waits\n"
      "       %.0f ms without output), each load after one of the first record, alternated with\n"
      "       grep -m1; its bytes are those of the first such load. 4: the bytes of each flip\n"
      "       over the cells it changes (%s B at start-up). 5: after start-up and a load of the\n"
      "       list's last record. 6: CPU clock of the program, utime+stime from /proc/PID/stat.\n"
      "[proc] whole processes started alike with posix_spawn, output to a pipe that is read,\n"
      "       program and anchor with LC_ALL=C, medians of %d alternated rounds after a warm-up.\n"
      "[GB]   in process on a VirtualConsole, Google Benchmark, median of %d repetitions\n",
      options.runs, (options.stage / "bin/zelvocat").c_str(), kQuiet.count() * 1e3,
      std::to_string(session.startupBytes).c_str(), options.runs, options.smoke ? 1 : kRepetitions);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  options.benchmarkArgs.insert(options.benchmarkArgs.begin() + 1, interleave);
  int benchmarkArgc = static_cast<int>(options.benchmarkArgs.size());
  benchmark::Initialize(&benchmarkArgc, options.benchmarkArgs.data());
  if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, options.benchmarkArgs.data())) {
    return 2;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zelvo_bench: %s\n", error.what());
    return 1;
  }
}
