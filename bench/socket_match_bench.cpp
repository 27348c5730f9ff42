#include "socket_match_bench.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/text_file.h"
#include "ubase/socket_match.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/catalog_records.h"

namespace bench {

namespace {

// The wiring of the installation's first record, the one on screen when F6 is pressed.
std::shared_ptr<ubase::SocketWiring> FirstWiring(const BenchInstallation& install) {
  auto record = std::make_shared<ucatalog::CurrentComponent>();
  platform::LineReader reader;
  if (!reader.Open(install.catalogFile)) throw std::runtime_error("no benchmark catalog");
  ucatalog::RecordReader records(reader, install.firstName);
  if (!records.FindNext({})) throw std::runtime_error("no first record");
  records.ReadRecord(*record);
  return std::make_shared<ubase::SocketWiring>(ubase::WiringOf(*record));
}

}  // namespace

std::size_t SocketMatchCount(const BenchInstallation& install) {
  const std::shared_ptr<ubase::SocketWiring> wanted = FirstWiring(install);
  platform::LineReader reader;
  if (!reader.Open(install.catalogFile)) throw std::runtime_error("no benchmark catalog");
  return ubase::FindSocketMatches(reader, *wanted, install.firstName).size();
}

std::function<void(benchmark::State&)> SocketMatchBenchmark(const BenchInstallation& install) {
  auto wanted = FirstWiring(install);
  return [wanted, path = install.catalogFile, name = install.firstName](benchmark::State& state) {
    std::size_t found = 0;
    for (auto _ : state) {
      platform::LineReader reader;
      if (!reader.Open(path)) {
        state.SkipWithError("the catalog cannot be opened");
        return;
      }
      const std::vector<ubase::SocketMatch> matches =
          ubase::FindSocketMatches(reader, *wanted, name);
      found = matches.size();
      benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(found);
  };
}

}  // namespace bench
