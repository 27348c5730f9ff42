// Controlled warm-up types found from the catalog's own words: a sentence that says so counts
// for the record's tube unless it names another type, as the records of plain types do when
// they point to their controlled versions.
#include "ubase/warm_up.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The other types of a small catalog, as the record of 12AX7A sees them (12AX7, the plain type
// it is named after, is none of them).
bool NamesOtherType(std::string_view word) {
  static const std::set<std::string, std::less<>> others = {"6SN7GTA", "6SN7GTB", "6V6GTA",
                                                            "6FQ7",    "6SN7GT",  "50"};
  return others.contains(word);
}

struct Case {
  std::string text;
  bool controlled;
};

TEST(ControlledWarmUp, ReadsTheCatalogsWordsSentenceBySentence) {
  const Case cases[] = {
      {"High-mu double triode, controlled heater warm-up", true},
      {"Medium-mu double triode, octal, controlled warm-up", true},
      {"Doppeltriode, Oktal, definierte Anheizzeit", true},
      {"Heater 6.3 V 0.6 A (pins 4 and 5), with controlled warm-up time for series heater "
       "strings.",
       true},
      // The words broken over two lines, at a blank or at the hyphen.
      {"12AX7 with a controlled heater warm- up time for series heater strings; same pin-out.",
       true},
      {"Heizung 12,6 V 0,15 A. 12AX7 mit definierter Anheizzeit für Serienheizkreise.", true},
      // Pin numbers and quantities are no type names, even where a type is called 50.
      {"Heater 50 V 0.15 A (pins 3 and 4), with a controlled warm-up time.", true},
      // Pointers to the controlled versions, in the records of plain types.
      {"6SN7GTA and 6SN7GTB have a heater with controlled warm-up time for series strings.", false},
      {"The most common version; 6V6GTA has a controlled heater warm-up time.", false},
      {"Equivalents: 6FQ7 (controlled heater warm-up); octal counterpart: 6SN7GT.", false},
      {"In series heater strings use a 6SN7GTA or 6SN7GTB (controlled warm-up).", false},
      {"6SN7GTA und 6SN7GTB haben einen Heizfaden mit definierter Anheizzeit.", false},
      // The sentence ends before the pointer, so the words count.
      {"Controlled warm-up. Replaces the 6FQ7.", true},
      {"Controlled warm-up time; replaces the 6FQ7.", true},
      // Words that deny it, said of the type itself.
      {"6U8: no controlled heater warm-up, parallel heaters only.", false},
      {"Heizung 6,3 V 0,45 A, ohne definierte Anheizzeit.", false},
      // Words that only look alike.
      {"Indirectly heated: slow warm-up and low voltage drop.", false},
      {"Like the 6CG7 apart from the heater warm-up; controlled by the grid.", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ubase::SaysControlledWarmUp(c.text, NamesOtherType), c.controlled);
  }
}

}  // namespace
