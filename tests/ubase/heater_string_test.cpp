// Heater strings worked out from the tubes' heater connections: the connection each tube uses,
// the common value and the sum, the tubes that do not fit, and the dropper on a supply.
#include "ubase/heater_string.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ubase::Dropper;
using ubase::HeaterFeed;
using ubase::StringTube;
using ubase::StringVerdict;
using ubase::Wiring;
using ubase::WorkOutString;

// Heaters as the sample catalog gives them.
const StringTube k12BE6{{{12600, 150}}};
const StringTube k50C5{{{50000, 150}}};
const StringTube k35W4{{{35000, 150}}};
const StringTube kECC83{{{6300, 300}, {12600, 150}}};
const StringTube kEL84{{{6300, 760}}};
const StringTube k6V6GT{{{6300, 450}}};
const StringTube k12AX7A{{{12600, 150}, {6300, 300}}, true};
const StringTube kUCH81{{{19000, 100}}};
const StringTube kNoHeater{};
const StringTube kNoCurrent{{{6300, 0}}};

struct Case {
  std::string what;
  std::vector<StringTube> tubes;
  Wiring wiring;
  StringVerdict verdict;
  int common;
  long total;
  std::vector<std::size_t> feedUsed;
  std::vector<std::size_t> misfits = {};
  std::vector<std::size_t> notGiven = {};
  bool mixedWarmUp = false;
};

TEST(HeaterString, FindsTheCommonValueTheFeedsAndTheSum) {
  const Case cases[] = {
      {"the five-tube AC/DC radio",
       {k12BE6, k12BE6, k12BE6, k50C5, k35W4},
       Wiring::Series,
       StringVerdict::Works,
       150,
       122800,
       {0, 0, 0, 0, 0}},
      {"a double triode takes its 0.15 A connection",
       {k50C5, kECC83},
       Wiring::Series,
       StringVerdict::Works,
       150,
       62600,
       {0, 1}},
      {"a double triode in parallel with 6.3 V tubes",
       {kECC83, kEL84, k6V6GT},
       Wiring::Parallel,
       StringVerdict::Works,
       6300,
       1510,
       {0, 0, 0}},
      {"a 12.6 V tube first in parallel",
       {k12AX7A, kEL84},
       Wiring::Parallel,
       StringVerdict::Works,
       6300,
       1060,
       {1, 0},
       {},
       {},
       false},
      {"two currents, no majority: the lower",
       {kECC83, kEL84},
       Wiring::Series,
       StringVerdict::Mismatch,
       150,
       12600,
       {1, 0},
       {1}},
      {"the majority decides",
       {kEL84, k12BE6, k50C5},
       Wiring::Series,
       StringVerdict::Mismatch,
       150,
       62600,
       {0, 0, 0},
       {0}},
      {"a 100 mA tube in a 150 mA string",
       {k12BE6, kUCH81, k35W4},
       Wiring::Series,
       StringVerdict::Mismatch,
       150,
       47600,
       {0, 0, 0},
       {1}},
      {"voltages that differ",
       {kEL84, k12BE6, k6V6GT},
       Wiring::Parallel,
       StringVerdict::Mismatch,
       6300,
       1210,
       {0, 0, 0},
       {1}},
      {"two double triodes alone: the lower current",
       {kECC83, kECC83},
       Wiring::Series,
       StringVerdict::Works,
       150,
       25200,
       {1, 1}},
      {"two double triodes alone: the lower voltage",
       {kECC83, kECC83},
       Wiring::Parallel,
       StringVerdict::Works,
       6300,
       600,
       {0, 0}},
      {"a regulator has no heater",
       {k12BE6, kNoHeater},
       Wiring::Series,
       StringVerdict::NotGiven,
       150,
       12600,
       {0, 0},
       {},
       {1}},
      {"a heater without its current",
       {kNoCurrent, kEL84},
       Wiring::Parallel,
       StringVerdict::NotGiven,
       6300,
       760,
       {0, 0},
       {},
       {0}},
      {"controlled warm-up beside a plain type",
       {k12AX7A, kECC83},
       Wiring::Series,
       StringVerdict::Works,
       150,
       25200,
       {0, 1},
       {},
       {},
       true},
      {"controlled warm-up types alone",
       {k12AX7A, k12AX7A},
       Wiring::Series,
       StringVerdict::Works,
       150,
       25200,
       {0, 0}},
      {"a regulator takes no part in the warming",
       {k12AX7A, kNoHeater},
       Wiring::Series,
       StringVerdict::NotGiven,
       150,
       12600,
       {0, 0},
       {},
       {1}},
      {"warm-up does not matter in parallel",
       {k12AX7A, kECC83},
       Wiring::Parallel,
       StringVerdict::Works,
       6300,
       600,
       {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ubase::StringAnswer a = WorkOutString(c.tubes, c.wiring, std::nullopt);
    EXPECT_EQ(a.verdict, c.verdict);
    EXPECT_EQ(a.common, c.common);
    EXPECT_EQ(a.total, c.total);
    EXPECT_EQ(a.feedUsed, c.feedUsed);
    EXPECT_EQ(a.misfits, c.misfits);
    EXPECT_EQ(a.notGiven, c.notGiven);
    EXPECT_EQ(a.mixedWarmUp, c.mixedWarmUp);
    EXPECT_FALSE(a.dropper.has_value());
  }
}

TEST(HeaterString, DropperTakesUpTheRestOfTheSupply) {
  const std::vector<StringTube> radio = {k12BE6, k12BE6, k12BE6, k50C5, k35W4};
  // 230 V: (230 - 122.8) V / 0.15 A = 714.7 ohm; 0.15² x 715 = 16.09 W; twice that, 32.2 W,
  // asks for a 40 W resistor.
  const ubase::StringAnswer a = WorkOutString(radio, Wiring::Series, 230000);
  EXPECT_EQ(a.verdict, StringVerdict::Works);
  ASSERT_TRUE(a.dropper.has_value());
  EXPECT_EQ(a.dropper->ohms, 715);
  EXPECT_EQ(a.dropper->milliwatts, 16088);
  EXPECT_EQ(a.dropper->neededMilliwatts, 32176);
  EXPECT_EQ(a.dropper->ratingMilliwatts, 40000);

  // A supply as high as the string needs no dropper; a lower one is refused.
  const ubase::StringAnswer exact = WorkOutString(radio, Wiring::Series, 122800);
  ASSERT_TRUE(exact.dropper.has_value());
  EXPECT_EQ(exact.dropper->ohms, 0);
  const ubase::StringAnswer low = WorkOutString(radio, Wiring::Series, 117000);
  EXPECT_EQ(low.verdict, StringVerdict::SupplyTooLow);
  EXPECT_FALSE(low.dropper.has_value());

  // Parallel heaters are fed at the common voltage with the total current: 12 V for 6.3 V at
  // 1.51 A is 3.77 ohm, to the nearest ohm 4, 9.1 W.
  const ubase::StringAnswer parallel =
      WorkOutString({kECC83, kEL84, k6V6GT}, Wiring::Parallel, 12000);
  ASSERT_TRUE(parallel.dropper.has_value());
  EXPECT_EQ(parallel.dropper->ohms, 4);
  EXPECT_EQ(parallel.dropper->milliwatts, 9120);

  // No dropper for a string that does not work.
  EXPECT_FALSE(WorkOutString({kECC83, kEL84}, Wiring::Series, 230000).dropper.has_value());
}

TEST(HeaterString, RatingIsTheNextStandardOneAtTwiceThePower) {
  struct RatingCase {
    long supplyMillivolts, stringMillivolts, milliamps;
    long ohms, milliwatts, ratingMilliwatts;
  };
  const RatingCase cases[] = {
      // 1 ohm at 0.3 A: 0.09 W, twice 0.18 W: the smallest rating.
      {6600, 6300, 300, 1, 90, 250},
      // 2.5 W exactly twice is 5 W: a rating as large as the need is enough.
      {110000, 60000, 50, 1000, 2500, 5000},
      // Just above a rating: the next one.
      {110000, 59900, 50, 1002, 2505, 7000},
      // 20 V over at 0.1 A: 200 ohm, 2 W, twice 4 W.
      {120000, 100000, 100, 200, 2000, 5000},
      // More than twice the largest rating: none to name.
      {1000000, 50000, 600, 1583, 569880, 0},
  };
  for (const RatingCase& c : cases) {
    SCOPED_TRACE(c.ohms);
    const Dropper d = ubase::DropperFor(c.supplyMillivolts, c.stringMillivolts, c.milliamps);
    EXPECT_EQ(d.ohms, c.ohms);
    EXPECT_EQ(d.milliwatts, c.milliwatts);
    EXPECT_EQ(d.neededMilliwatts, 2 * c.milliwatts);
    EXPECT_EQ(d.ratingMilliwatts, c.ratingMilliwatts);
  }
}

}  // namespace
