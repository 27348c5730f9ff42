// The figures of the command-line companion, each a whole process: `zelvo show` of the last
// record against `grep -m1` for its CPNM line, `zelvo export --format json` of the whole
// catalog, and `zelvo site` of it against `cp -r` of the site it wrote. Self-contained, so
// that the table only has to print them.
#pragma once

#include <cstddef>
#include <filesystem>

#include "bench_installation.h"

namespace bench {

struct QueryFigures {
  double showLast = 0;    // zelvo show of the last record, median seconds
  double grepLast = 0;    // grep -m1 for its CPNM line on the same file, median seconds
  double exportJson = 0;  // zelvo export --format json, median seconds
  std::size_t exportBytes = 0;
  std::size_t exportedRecords = 0;
  double site = 0;      // zelvo site into a new directory, median seconds
  double siteCopy = 0;  // cp -r of that directory into a new one, median seconds
  std::size_t siteFiles = 0;
  std::size_t siteBytes = 0;
  std::size_t startPageBytes = 0;   // the start page and its search data, what a phone loads
  std::size_t searchDataBytes = 0;  // first
};

// Copies the staged zelvo beside the installation's program and times it against grep, the two
// alternated, both in the C locale. Throws when a command fails or prints something wrong.
QueryFigures MeasureQuery(const BenchInstallation& install, const std::filesystem::path& stage,
                          int runs);

}  // namespace bench
