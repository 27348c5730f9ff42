// The search for the records of a name, started at the first listed record through the walk's
// record index: it must find and read exactly what the scan from the top of the file finds, and
// go back to that scan whenever the index cannot be trusted for the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "text/text_line.h"
#include "support/catalog_fixture.h"
#include "support/temp_dir.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/catalog_records.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Lines;
using ucatalog::CurrentComponent;
using ucatalog::TypeList;

const std::string kStage = ZELVO_STAGE_DIR;

std::unique_ptr<TypeList> Walk(const std::string& path) {
  auto list = std::make_unique<TypeList>();
  platform::LineReader reader;
  EXPECT_TRUE(reader.Open(path)) << path;
  ucatalog::ReadTypeList(reader, *list, {});
  return list;
}

// What one search shows: where it started, and every record of the name with the CPNM lines
// passed up to it (counted from the top of the file).
struct Found {
  bool direct = false;
  std::vector<std::size_t> cpnmLinesPassed;
  std::vector<std::string> records;
};

std::string Describe(const CurrentComponent& r) {
  std::string text = r.TypeName.Str() + "|" + r.FunctionText.Str() + "|" + r.BaseType.Str();
  for (const auto& pin : r.PinLines) text += "|" + pin.Str();
  for (const auto& line : r.DescriptionLines) text += "|" + line.Str();
  return text;
}

Found Search(const std::string& path, const TypeList& list, const std::string& name, int records) {
  Found found;
  ucatalog::RecordSearch search;
  EXPECT_TRUE(search.Open(path, list, name));
  found.direct = search.StartedAtRecord();
  std::size_t passed = search.SkippedCpnmLines();
  for (int k = 1; k <= records; ++k) {
    auto record = std::make_unique<CurrentComponent>();
    record->TypeName = name;
    if (!search.Next(*record, [&] { ++passed; })) break;
    found.cpnmLinesPassed.push_back(passed);
    found.records.push_back(Describe(*record));
  }
  return found;
}

// The search through the index against the scan from the top, for each given slot's name and
// every record of that name.
void ExpectSameAsFromTheTop(const std::string& path, TypeList& list,
                            const std::vector<std::size_t>& slots, bool expectDirect = true) {
  for (const std::size_t slot : slots) {
    const std::string name = list.TypeNames(slot).Str();
    const int count = list.CountOf(name);
    const Found direct = Search(path, list, name, count);
    const bool trusted = list.Index.trusted;
    list.Index.trusted = false;
    const Found top = Search(path, list, name, count);
    list.Index.trusted = trusted;
    EXPECT_EQ(direct.direct, expectDirect) << path << ": " << name;
    EXPECT_FALSE(top.direct);
    EXPECT_EQ(direct.records.size(), top.records.size()) << path << ": " << name;
    EXPECT_EQ(direct.records, top.records) << path << ": " << name;
    EXPECT_EQ(direct.cpnmLinesPassed, top.cpnmLinesPassed) << path << ": " << name;
  }
}

std::vector<std::size_t> FilledSlots(const TypeList& list, std::size_t every = 1) {
  std::vector<std::size_t> slots;
  std::size_t last = 0;
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots && !list.TypeNames(slot).Empty();
       ++slot) {
    if ((slot - 1) % every == 0) slots.push_back(slot);
    last = slot;
  }
  if (last != 0 && slots.back() != last) slots.push_back(last);
  return slots;
}

// Every line that the record search takes for a CPNM line, as the scan from the top meets
// them: the walk must have listed each one, in order, at its offset and under its name.
void ExpectIndexMatchesTheScan(const std::string& path, const TypeList& list) {
  ASSERT_TRUE(list.Index.trusted) << path;
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::size_t slot = 0;
  std::string form;
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLine();
    text::RemoveBlanksInto(text::StripComment(line), form);
    if (!form.starts_with("CPNM")) continue;
    ++slot;
    if (slot > ucatalog::kTypeSlots) break;
    ASSERT_EQ(list.Index.Offsets(slot), reader.LineOffset()) << path << ", record " << slot;
    ASSERT_EQ(list.TypeNames(slot), std::string_view(form).substr(4, 16)) << path;
  }
  EXPECT_TRUE(slot >= ucatalog::kTypeSlots || list.TypeNames(slot + 1).Empty()) << path;
}

class RecordSearchTest : public ::testing::Test {
 protected:
  std::string Install(const std::string& text) { return dir.Write("zelvo_en.edf", text); }
  testsupport::TempDir dir;
};

TEST_F(RecordSearchTest, TheSampleLibraryReadsTheSameThroughTheIndex) {
  for (const std::string language : {"en", "de"}) {
    const std::string path = kStage + "/library/zelvo_" + language + ".edf";
    const std::unique_ptr<TypeList> list = Walk(path);
    ExpectIndexMatchesTheScan(path, *list);
    ExpectSameAsFromTheTop(path, *list, FilledSlots(*list));
  }
}

TEST_F(RecordSearchTest, TheBenchCatalogReadsTheSameThroughTheIndex) {
  // The shape of the benchmark's catalog: 6000 records with CR LF line ends, and names that
  // occur several times.
  testsupport::FixtureOptions options;
  options.records = 6000;
  options.categories = 40;
  options.minPins = 10;
  options.maxPins = 20;
  options.minDescriptionLines = 10;
  options.maxDescriptionLines = 60;
  options.seed = 8;
  std::vector<testsupport::FixtureRecord> records = testsupport::MakeFixtureRecords(options);
  for (std::size_t i = 3000; i < 6000; i += 1000) records[i].name = "TWIN";
  const std::string path =
      Install(testsupport::CatalogText(testsupport::FixtureCategoryNames(40), records));
  const std::unique_ptr<TypeList> list = Walk(path);
  ExpectIndexMatchesTheScan(path, *list);
  // Each record read by a scan from the top costs a pass over the file up to it, so the
  // records are compared at every 499th slot, the last one and the repeated name.
  std::vector<std::size_t> slots = FilledSlots(*list, 499);
  slots.push_back(3001);
  ExpectSameAsFromTheTop(path, *list, slots);
  EXPECT_EQ(Search(path, *list, "TWIN", 3).records.size(), 3u);
}

TEST_F(RecordSearchTest, LineEndsOfEveryKindAndLongLinesKeepTheOffsetsRight) {
  const std::vector<std::string> lines = {"RECS 3",
                                          "CTGR",
                                          "Triodes",
                                          "END",
                                          "CPNM A1 # first",
                                          std::string(300, 'x'),
                                          "CPDS one",
                                          "CPPN",
                                          "pin",
                                          "END",
                                          "CPLD",
                                          "text",
                                          "END",
                                          "  CPNM A2",
                                          "CPDS two",
                                          "CPPN",
                                          "END",
                                          "CPLD",
                                          "END",
                                          "CPNM A1",
                                          "CPDS three"};
  for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
    const std::string path = Install(Lines(lines, lineEnd));
    const std::unique_ptr<TypeList> list = Walk(path);
    ExpectIndexMatchesTheScan(path, *list);
    ExpectSameAsFromTheTop(path, *list, {1, 2, 3});
  }
}

// A line of the record ends on the last byte of a block the reader reads, and a full block of
// other lines follows, so a line left pointing into the buffer would show those bytes. The
// search from the top meets the seam where the file's first block ends; the search that starts
// at the record meets it one block after the record's CPNM line, which a long comment line
// inside the record moves to the line looked at.
TEST_F(RecordSearchTest, ALineEndOnTheLastByteOfABlockKeepsTheRecordWhole) {
  constexpr std::size_t kBlock = platform::LineReader::kBlockSize;
  const std::vector<std::string> header = {"RECS 2", "CTGR", "Triodes", "END"};
  // The record after its CPNM line; the comment line is where the padding goes.
  const std::vector<std::string> body = {"#",       "CPDS Twin triode", "CPPC B9A", "CPPN",
                                         "1 anode", "2 grid",           "END",      "CPLD",
                                         "Mu 100",  "Low noise",        "END"};
  const std::vector<std::string> after = {"CPNM T2", "CPDS other", "CPPN", "END", "CPLD", "END"};
  struct Case {
    const char* what;
    std::size_t line;  // 0 for the CPNM line, else 1 + its place in the body
  };
  const Case cases[] = {{"CPNM line", 0},
                        {"CPDS line", 2},
                        {"CPPN line", 4},
                        {"a pin line", 6},
                        {"pin END", 7},
                        {"a description line", 9},
                        {"the record's last END", 11}};
  for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
    std::vector<std::string> record = {"CPNM T1"};
    record.insert(record.end(), body.begin(), body.end());
    // What the record reads as where no seam is near.
    std::vector<std::string> plain = header;
    plain.insert(plain.end(), record.begin(), record.end());
    const std::string plainPath = Install(Lines(plain, lineEnd));
    const Found expected = Search(plainPath, *Walk(plainPath), "T1", 1);
    ASSERT_EQ(expected.records.size(), 1u);
    for (const Case& c : cases) {
      for (const bool direct : {false, true}) {
        if (direct && c.line < 2) continue;  // the seam lies after the comment line
        // From where the reader starts to the end of the line, without padding.
        std::vector<std::string> lines = direct ? std::vector<std::string>{} : header;
        lines.insert(lines.end(), record.begin(),
                     record.begin() + static_cast<std::ptrdiff_t>(c.line + 1));
        const std::size_t upToTheLineEnd = Lines(lines, lineEnd).size() - lineEnd.size();
        std::vector<std::string> file = header;
        if (direct) {
          file.insert(file.end(), record.begin(), record.end());
          file[header.size() + 1] += std::string(kBlock - 1 - upToTheLineEnd, 'x');
        } else {
          file.push_back("#" + std::string(kBlock - 1 - upToTheLineEnd - 1 - lineEnd.size(), 'x'));
          file.insert(file.end(), record.begin(), record.end());
        }
        for (std::size_t size = 0; size < kBlock + 100; size += 4 + lineEnd.size()) {
          file.push_back("#pad");
        }
        file.insert(file.end(), after.begin(), after.end());
        const std::string text = Lines(file, lineEnd);
        // The line end begins on the block's last byte.
        const std::size_t start = direct ? text.find("CPNM T1") : 0;
        ASSERT_EQ(text.substr(start + kBlock - 1, lineEnd.size()), lineEnd) << c.what;
        const std::string& line = record[c.line];
        ASSERT_EQ(text.substr(start + kBlock - 1 - line.size(), line.size()), line) << c.what;
        const std::string path = Install(text);
        const std::unique_ptr<TypeList> list = Walk(path);
        if (!direct) list->Index.trusted = false;
        const Found found = Search(path, *list, "T1", 1);
        EXPECT_EQ(found.direct, direct) << c.what;
        EXPECT_EQ(found.records, expected.records)
            << c.what << (direct ? ", from the record" : ", from the top") << ", " << lineEnd.size()
            << "-byte line end " << static_cast<int>(lineEnd[0]);
      }
    }
  }
}

TEST_F(RecordSearchTest, AChangedFileIsSearchedFromTheTop) {
  const std::vector<testsupport::FixtureRecord> records =
      testsupport::MakeFixtureRecords({.records = 40});
  const std::string original = testsupport::CatalogText({"Triodes"}, records);
  const std::string last = records.back().name;
  struct Case {
    std::string what;
    std::string text;  // the file as it stands when the record is searched
    bool sameTime;     // the modification time put back as the walk saw it
  };
  std::string shifted = original;
  shifted.insert(shifted.find("\r\n") + 2, "DSCR x\r\n");
  std::string sameSize = original;
  // The same size and time, but the records moved: the line at the offset tells.
  const std::size_t firstRecord = sameSize.find("CPNM ");
  sameSize.insert(firstRecord, "CPDS moved\r\n");
  sameSize.resize(original.size());
  const std::vector<Case> cases = {
      {"cut short", original.substr(0, original.size() / 2), false},
      {"lines added before", shifted, false},
      {"same size and time, other lines", sameSize, true},
  };
  for (const Case& c : cases) {
    const std::string path = Install(original);
    const std::unique_ptr<TypeList> list = Walk(path);
    const fs::file_time_type walked = fs::last_write_time(path);
    {
      std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
      out.write(c.text.data(), static_cast<std::streamsize>(c.text.size()));
    }
    fs::resize_file(path, c.text.size());
    if (c.sameTime) {
      fs::last_write_time(path, walked);
    } else {
      fs::last_write_time(path, walked + std::chrono::seconds(2));
    }
    for (const std::string& name : {last, records[20].name}) {
      ucatalog::RecordSearch search;
      ASSERT_TRUE(search.Open(path, *list, name)) << c.what;
      EXPECT_FALSE(search.StartedAtRecord()) << c.what << ": " << name;
      EXPECT_EQ(search.SkippedCpnmLines(), 0u) << c.what;
    }
    ExpectSameAsFromTheTop(path, *list, {20, 40}, false);
  }
}

TEST_F(RecordSearchTest, TheIndexIsNotTrustedWhereTheWalkAndTheSearchSeeOtherCpnmLines) {
  struct Case {
    std::string what;
    std::vector<std::string> lines;
    std::string function;  // of the first record the scan from the top finds
  };
  const std::vector<Case> cases = {
      {"a CPNM line with blanks inside the tag",
       {"CTGR", "Triodes", "END", "C PNM T1", "CPDS hidden", "CPNM T1", "CPDS listed"},
       "hidden"},
      {"a record before the CTGR line",
       {"CPNM T1", "CPDS early", "CTGR", "Triodes", "END", "CPNM T1", "CPDS listed"},
       "early"},
      {"a CPNM line in the category block",
       {"CTGR", "CPNM T1", "END", "CPNM T1", "CPDS listed"},
       ""},
  };
  for (const Case& c : cases) {
    const std::string path = Install(Lines(c.lines));
    const std::unique_ptr<TypeList> list = Walk(path);
    EXPECT_FALSE(list->Index.trusted) << c.what;
    const Found found = Search(path, *list, "T1", 1);
    EXPECT_FALSE(found.direct) << c.what;
    ASSERT_EQ(found.records.size(), 1u) << c.what;
    EXPECT_TRUE(found.records[0].starts_with("T1|" + c.function + "|")) << c.what;
  }
  const std::string path = Install(Lines({"CTGR", "Triodes", "END", "CPNM T1", "CPDS listed"}));
  EXPECT_TRUE(Walk(path)->Index.trusted);
}

TEST_F(RecordSearchTest, ANameTheFileDoesNotHoldAsListedIsSearchedFromTheTop) {
  // The list holds the name cut to 16 characters; the file's line carries all 20.
  const std::string path =
      Install(Lines({"CTGR", "Triodes", "END", "CPNM ABCDEFGHIJKLMNOPQRST", "CPDS long"}));
  const std::unique_ptr<TypeList> list = Walk(path);
  ASSERT_TRUE(list->Index.trusted);
  const Found found = Search(path, *list, "ABCDEFGHIJKLMNOP", 1);
  EXPECT_FALSE(found.direct);
  EXPECT_TRUE(found.records.empty());
}

}  // namespace
