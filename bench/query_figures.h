// The figures of the command-line companion, each a whole process started alike with its
// anchor, the runs alternated: `zelvo show` of the first, the middle and the last record
// against `grep -A 100` for its CPNM line, `zelvo find` against `grep -c` for the names, and
// `zelvo export` in both formats against `cat` of the catalog, and `zelvo site` of it
// against `cp -r` of the site it wrote. Self-contained, so that the
// table only has to print them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "bench_installation.h"

namespace bench {

struct ShowFigure {
  std::string name;
  double show = 0;  // zelvo show NAME, median seconds
  double grep = 0;  // grep -A 100 '^CPNM NAME' on the same file, median seconds
};

struct QueryFigures {
  ShowFigure shows[3];  // the first, the middle and the last record
  double find = 0;      // zelvo find TEXT
  double grepFind = 0;  // grep -c '^CPNM TEXT'
  std::size_t findLines = 0;
  double exportJson = 0;  // zelvo export --format json
  double exportCsv = 0;   // zelvo export --format csv
  double cat = 0;         // cat FILE, to a pipe as the exports write
  std::size_t exportBytes = 0;
  std::size_t exportedRecords = 0;
  double site = 0;      // zelvo site into a new directory, median seconds
  double siteCopy = 0;  // cp -r of that directory into a new one, median seconds
  std::size_t siteFiles = 0;
  std::size_t siteBytes = 0;
  std::size_t startPageBytes = 0;   // the start page and its search data, what a phone loads
  std::size_t searchDataBytes = 0;  // first
};

// Copies the staged zelvo beside the installation's program and times it against its anchors,
// alternated, all in the C locale. Throws when a command fails or prints something wrong.
QueryFigures MeasureQuery(const BenchInstallation& install, const std::filesystem::path& stage,
                          int runs);

}  // namespace bench
