// F6's figure: the one pass over the catalog that finds what fits the socket of a record.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>

#include "bench_installation.h"

namespace bench {

// The benchmark body: FindSocketMatches for the installation's first record, over the whole
// catalog file, each iteration opening the file as F6 does.
std::function<void(benchmark::State&)> SocketMatchBenchmark(const BenchInstallation& install);

// How many other types that one pass finds.
std::size_t SocketMatchCount(const BenchInstallation& install);

}  // namespace bench
