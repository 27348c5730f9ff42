// The shipped library's socket cases (support/socket_cases.h) through `zelvo fits`, the staged
// companion on the staged library.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/run_program.h"
#include "support/socket_cases.h"

namespace {

using testsupport::OfferedEntry;

// NAME<TAB>FIT<TAB>HEATER<TAB>NOTES: another heater is the fit "other heater", or a note of
// "differs" that names it.
std::vector<OfferedEntry> ReadAnswer(const std::string& out) {
  std::vector<OfferedEntry> entries;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    EXPECT_GE(fields.size(), 3u) << line;
    if (fields.size() < 3) continue;
    const std::string notes = fields.size() > 3 ? fields[3] : "";
    entries.push_back(
        {fields[0], fields[1] == "other heater" || notes.find("other heater") != std::string::npos});
  }
  return entries;
}

TEST(SocketCasesInZelvoFits, EachTypeOffersWhatItMustAndNeverWhatItMustNot) {
  const std::string zelvo = std::string(ZELVO_STAGE_DIR) + "/bin/zelvo";
  const platform::ScopedEnvironment lang("LANG", std::nullopt);
  const platform::ScopedEnvironment all("LC_ALL", "C.UTF-8");
  for (const testsupport::SocketCase& c : testsupport::ShippedSocketCases()) {
    SCOPED_TRACE(c.type);
    const testsupport::ProgramResult result = testsupport::RunProgram(zelvo, {"fits", c.type});
    // 0: a list; 1: nothing fits the socket.
    EXPECT_EQ(result.exitCode, c.mustOffer.empty() ? 1 : 0) << result.err;
    for (const std::string& fault : testsupport::SocketCaseFaults(c, ReadAnswer(result.out))) {
      ADD_FAILURE() << fault;
    }
  }
}

}  // namespace
