// What the socket of a type of the shipped library must offer and must never offer: the swaps
// every restorer makes first, and the answers that would burn a tube. One table, run through
// F6 on the virtual console and through `zelvo fits`, so the two can never tell a user
// different things.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct OfferedType {
  std::string name;
  bool sameHeater = false;  // the answer must also say that the heater is the same
};

struct SocketCase {
  std::string type;                      // the tube whose socket is asked about
  std::vector<OfferedType> mustOffer;    // empty: nothing fits, the answer says so
  std::vector<std::string> neverOffer;   // with why in the table's comments
};

const std::vector<SocketCase>& ShippedSocketCases();

// One entry of an answer, as a runner reads it off the screen or the output.
struct OfferedEntry {
  std::string name;
  bool otherHeater = false;
};

// The faults of an answer against its case, one line each; empty when it keeps the case.
std::vector<std::string> SocketCaseFaults(const SocketCase& c,
                                          const std::vector<OfferedEntry>& answer);

}  // namespace testsupport
