#include "support/socket_cases.h"

#include <algorithm>

namespace testsupport {

const std::vector<SocketCase>& ShippedSocketCases() {
  static const std::vector<SocketCase> cases = {
      // The output pentode: the beam tetrodes go in where the socket ties pin 1 to the cathode.
      // Never a single triode, a directly heated triode or a double triode.
      {"EL34",
       {{"6CA7", true}, {"KT88"}, {"6550"}, {"6L6GC"}, {"KT66"}},
       {"6J5GT", "6B4G", "12J5GT", "6SN7GT"}},
      // Rectifier twins; never a triode for a rectifier.
      {"GZ34", {{"5AR4", true}}, {"6B4G", "6J5GT"}},
      {"EZ90", {{"6X4", true}}, {"EC90", "6AL5"}},
      // The double triodes of one socket and heater; never a pentode or a frequency changer.
      {"ECC83",
       {{"12AX7", true}, {"ECC81", true}, {"ECC82", true}, {"12AU7", true}},
       {"EL84", "ECH81", "EABC80"}},
      // Never a single system for a double one.
      {"ECC91", {{"6J6", true}}, {"EC90"}},
      {"6V6GT", {{"6V6G", true}, {"KT66"}, {"6L6GC"}}, {"6B4G", "6SN7GT", "6J5GT"}},
      // A directly heated triode: never a heptode or a rectifier. Nothing else in the library
      // has its socket and kind, so the answer is that nothing fits.
      {"6B4G", {}, {"6SA7", "5Y3GT", "GZ34", "6J5GT"}},
  };
  return cases;
}

std::vector<std::string> SocketCaseFaults(const SocketCase& c,
                                          const std::vector<OfferedEntry>& answer) {
  std::vector<std::string> faults;
  const auto find = [&](const std::string& name) {
    return std::find_if(answer.begin(), answer.end(),
                        [&](const OfferedEntry& e) { return e.name == name; });
  };
  for (const OfferedType& offered : c.mustOffer) {
    const auto entry = find(offered.name);
    if (entry == answer.end()) {
      faults.push_back(c.type + " does not offer " + offered.name);
    } else if (offered.sameHeater && entry->otherHeater) {
      faults.push_back(c.type + " offers " + offered.name + " with another heater");
    }
  }
  for (const std::string& never : c.neverOffer) {
    if (find(never) != answer.end()) faults.push_back(c.type + " offers " + never);
  }
  return faults;
}

}  // namespace testsupport
