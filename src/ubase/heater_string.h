// Heater strings: the heaters of a set's tubes wired in series (one current through them all,
// their voltages add up) or in parallel (one voltage across them all, their currents add up),
// whether the tubes fit together, and the dropper resistor that takes up the rest of a supply.
//
// The arithmetic knows nothing of records or text: it takes each tube's ways of feeding its
// heater (StringTubeOf reads them from a record) and answers with numbers and indices, so the
// companion and the web catalog render the same answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ubase/heater_model.h"
#include "ubase/warm_up.h"
#include "ucatalog/catalog_records.h"

namespace ubase {

enum class Wiring : std::uint8_t { Series, Parallel };

// One way of feeding a tube's heater; 0 where the catalog does not give the quantity. The pins
// are only carried along for the lines that show the answer.
struct HeaterFeed {
  int millivolts = 0;
  int milliamps = 0;
  PinSet from = 0;  // the supply goes between these pins (joined) and those of to; both 0 when
  PinSet to = 0;    // the pin lines do not say
};

struct StringTube {
  std::vector<HeaterFeed> feeds;  // empty: the record names no heater
  bool controlledWarmUp = false;  // its heater is made to warm up in a set time
};

// The resistor that drops the rest of the supply.
struct Dropper {
  long ohms = 0;              // to the nearest ohm; 0: the supply feeds the string as it is
  long milliwatts = 0;        // I²R with the rounded resistance
  long neededMilliwatts = 0;  // twice the power: the margin of two
  long ratingMilliwatts = 0;  // the standard rating to choose; 0: more than the largest
};

// The standard power ratings a dropper is chosen from, in milliwatts, ascending: film
// resistors up to 2 W, cement and vitreous wire-wound ones up to 40 W, housed wire-wound
// ones above.
inline constexpr long kDropperRatingsMilliwatts[] = {
    250,   500,   1000,  2000,  3000,  5000,   7000,   10000,  15000,  20000,
    25000, 30000, 40000, 50000, 75000, 100000, 150000, 200000, 250000, 300000};

enum class StringVerdict : std::uint8_t {
  Works,         // every tube fits; with a supply, it is high enough
  NotGiven,      // a tube's record gives no heater, or not the quantity the string adds up
  Mismatch,      // a tube takes another current (series) or voltage (parallel)
  SupplyTooLow,  // the supply is lower than the string needs
};

struct StringAnswer {
  Wiring wiring = Wiring::Series;
  StringVerdict verdict = StringVerdict::Works;
  // Per tube: the index of the feed used; for a tube that does not fit (or gives no heater),
  // its first feed (0, whether or not it has one).
  std::vector<std::size_t> feedUsed;
  // The tubes whose record gives no heater or not the quantity needed, in the order given.
  std::vector<std::size_t> notGiven;
  // The tubes that have no feed at the common value, in the order given.
  std::vector<std::size_t> misfits;
  // Series: the common current in mA; parallel: the common voltage in mV.
  int common = 0;
  // Series: the sum of the voltages in mV; parallel: the sum of the currents in mA (both of
  // the tubes that fit).
  long total = 0;
  // With a supply, when the string works and the supply is high enough.
  std::optional<Dropper> dropper;
  // A series string of controlled warm-up types beside types without one.
  bool mixedWarmUp = false;
};

// A record's tube as a string sees it: the connections of its heater (HeaterOf) and whether
// it has a controlled warm-up time (HasControlledWarmUp).
StringTube StringTubeOf(const ucatalog::CurrentComponent& record,
                        const NamesOtherType& namesOtherType);

// Works out the string. The common value is the one most tubes can take; of values that as
// many tubes take, the lowest (the lower current wastes less in a series dropper, the lower
// voltage is the usual heater winding). supplyMillivolts, when given, is positive.
StringAnswer WorkOutString(const std::vector<StringTube>& tubes, Wiring wiring,
                           std::optional<long> supplyMillivolts);

// The dropper for a string of totalMillivolts at milliamps (positive) on a supply that is at
// least as high.
Dropper DropperFor(long supplyMillivolts, long totalMillivolts, long milliamps);

}  // namespace ubase
