// What fits every socket at once, for the web catalog: for every type of the shipped library,
// in both languages, the answer from the records held in memory is the very answer F6 and
// `zelvo fits` get from their pass over the catalog file.
#include "ubase/catalog_sockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "ubase/socket_match.h"
#include "ucatalog/catalog_file.h"

namespace {

struct Loaded {
  std::vector<std::string> names;
  std::vector<std::unique_ptr<ucatalog::CurrentComponent>> records;
};

Loaded ReadCatalog(const std::string& path) {
  Loaded loaded;
  platform::LineReader reader;
  EXPECT_TRUE(reader.Open(path)) << path;
  ucatalog::RecordReader records(reader, "");
  std::string name;
  while (records.FindAny(name)) {
    auto record = std::make_unique<ucatalog::CurrentComponent>();
    record->TypeName = name;
    records.ReadRecord(*record);
    loaded.names.push_back(name);
    loaded.records.push_back(std::move(record));
  }
  return loaded;
}

// A match as a comparable line: name, fit, heater verdict, named, the differences.
std::string Described(const ubase::SocketMatch& m) {
  std::string text = m.name.Str() + " fit" + std::to_string(static_cast<int>(m.fit)) + " heater" +
                     std::to_string(static_cast<int>(m.heaterMatch)) + (m.named ? " named" : "");
  for (const ubase::PinDifference& d : m.differences) {
    text += " [" + std::to_string(static_cast<int>(d.kind)) + " " + std::to_string(d.pin) +
            (d.onWanted ? " wanted " : " other ") + d.code + "]";
  }
  return text;
}

std::vector<std::string> Described(const std::vector<ubase::SocketMatch>& matches) {
  std::vector<std::string> lines;
  for (const ubase::SocketMatch& m : matches) lines.push_back(Described(m));
  return lines;
}

TEST(CatalogSockets, GivesEveryTypeTheAnswerOfThePassOverTheFile) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const std::string path =
        std::string(ZELVO_STAGE_DIR) + "/library/zelvo_" + language + ".edf";
    const Loaded catalog = ReadCatalog(path);
    ASSERT_GT(catalog.records.size(), 200u);
    ubase::CatalogSockets sockets;
    for (std::size_t i = 0; i < catalog.records.size(); ++i) {
      sockets.Add(catalog.names[i], ubase::WiringOf(*catalog.records[i]));
    }
    std::set<std::string> asked;
    std::size_t answers = 0;
    for (std::size_t i = 0; i < catalog.records.size(); ++i) {
      if (!asked.insert(catalog.names[i]).second) continue;  // a name's first record
      const ucatalog::CurrentComponent& record = *catalog.records[i];
      const ubase::SocketWiring wanted = ubase::WiringOf(record);
      const std::vector<std::string> named = ubase::NamedEquivalents(record);
      platform::LineReader file;
      ASSERT_TRUE(file.Open(path));
      const std::vector<ubase::SocketMatch> expected =
          ubase::FindSocketMatches(file, wanted, catalog.names[i], named);
      EXPECT_EQ(Described(sockets.MatchesFor(i, named)), Described(expected)) << catalog.names[i];
      if (!expected.empty()) ++answers;
    }
    // The comparison means something only where there are answers to compare.
    EXPECT_GT(answers, asked.size() / 2);
  }
}

TEST(CatalogSockets, ARecordWithAnUnreadablePinIsNotReadable) {
  ucatalog::CurrentComponent plain, odd;
  plain.BaseType = odd.BaseType = "B9A";
  plain.PinLines(1) = odd.PinLines(1) = "anode";
  odd.PinLines(2) = "the wire that glows";
  ubase::CatalogSockets sockets;
  sockets.Add("A", ubase::WiringOf(plain));
  sockets.Add("B", ubase::WiringOf(odd));
  EXPECT_TRUE(sockets.Readable(0));
  EXPECT_FALSE(sockets.Readable(1));
}

}  // namespace
