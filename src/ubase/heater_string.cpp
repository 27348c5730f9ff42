#include "ubase/heater_string.h"

#include <algorithm>

namespace ubase {
namespace {

// What the string holds in common: the current of a series string, the voltage of a
// parallel one; 0 when the record does not give it.
int CommonOf(const HeaterFeed& feed, Wiring wiring) {
  return wiring == Wiring::Series ? feed.milliamps : feed.millivolts;
}

// What the string adds up: the voltages of a series string, the currents of a parallel one.
int AddedOf(const HeaterFeed& feed, Wiring wiring) {
  return wiring == Wiring::Series ? feed.millivolts : feed.milliamps;
}

bool GivesBoth(const HeaterFeed& feed) {
  return feed.millivolts > 0 && feed.milliamps > 0;
}

// The index of the tube's feed at the common value; nullopt when it has none.
std::optional<std::size_t> FeedAt(const StringTube& tube, Wiring wiring, int common) {
  for (std::size_t i = 0; i < tube.feeds.size(); ++i) {
    if (GivesBoth(tube.feeds[i]) && CommonOf(tube.feeds[i], wiring) == common) return i;
  }
  return std::nullopt;
}

// The value most tubes can take; of values as many take, the lowest. Only feeds that give
// both quantities count. 0 when no tube has one.
int CommonValue(const std::vector<StringTube>& tubes, Wiring wiring) {
  int best = 0;
  std::size_t bestCount = 0;
  for (const StringTube& tube : tubes) {
    for (const HeaterFeed& feed : tube.feeds) {
      if (!GivesBoth(feed)) continue;
      const int value = CommonOf(feed, wiring);
      const auto count = static_cast<std::size_t>(
          std::count_if(tubes.begin(), tubes.end(), [&](const StringTube& other) {
            return std::any_of(other.feeds.begin(), other.feeds.end(), [&](const HeaterFeed& f) {
              return GivesBoth(f) && CommonOf(f, wiring) == value;
            });
          }));
      if (count > bestCount || (count == bestCount && value < best)) {
        best = value;
        bestCount = count;
      }
    }
  }
  return best;
}

}  // namespace

StringTube StringTubeOf(const ucatalog::CurrentComponent& record,
                        const NamesOtherType& namesOtherType) {
  StringTube tube;
  const Heater heater = HeaterOf(record);
  for (std::size_t i = 0; i < heater.count; ++i) {
    const HeaterConnection& c = heater.connections[i];
    tube.feeds.push_back({c.millivolts, c.milliamps, c.from, c.to});
  }
  tube.controlledWarmUp = HasControlledWarmUp(record, namesOtherType);
  return tube;
}

Dropper DropperFor(long supplyMillivolts, long totalMillivolts, long milliamps) {
  Dropper d;
  const long dropMillivolts = supplyMillivolts - totalMillivolts;
  d.ohms = (dropMillivolts + milliamps / 2) / milliamps;
  if (d.ohms == 0) return d;
  // I²R in milliwatts: mA² x ohm is in microwatts.
  d.milliwatts = (milliamps * milliamps * d.ohms + 500) / 1000;
  d.neededMilliwatts = 2 * d.milliwatts;
  for (long rating : kDropperRatingsMilliwatts) {
    if (rating >= d.neededMilliwatts) {
      d.ratingMilliwatts = rating;
      break;
    }
  }
  return d;
}

StringAnswer WorkOutString(const std::vector<StringTube>& tubes, Wiring wiring,
                           std::optional<long> supplyMillivolts) {
  StringAnswer answer;
  answer.wiring = wiring;
  answer.feedUsed.assign(tubes.size(), 0);
  answer.common = CommonValue(tubes, wiring);
  for (std::size_t t = 0; t < tubes.size(); ++t) {
    const StringTube& tube = tubes[t];
    // A record that gives no current (or no heater) cannot be checked against the others.
    if (std::none_of(tube.feeds.begin(), tube.feeds.end(), GivesBoth)) {
      answer.notGiven.push_back(t);
      continue;
    }
    const std::optional<std::size_t> used = FeedAt(tube, wiring, answer.common);
    if (!used) {
      answer.misfits.push_back(t);
      continue;
    }
    answer.feedUsed[t] = *used;
    answer.total += AddedOf(tube.feeds[*used], wiring);
  }

  if (wiring == Wiring::Series) {
    // A tube without a heater (a regulator) takes no part in the string's warming.
    const auto heated = [&](bool controlled) {
      return std::any_of(tubes.begin(), tubes.end(), [&](const StringTube& t) {
        return !t.feeds.empty() && t.controlledWarmUp == controlled;
      });
    };
    answer.mixedWarmUp = heated(true) && heated(false);
  }

  if (!answer.notGiven.empty()) {
    answer.verdict = StringVerdict::NotGiven;
  } else if (!answer.misfits.empty()) {
    answer.verdict = StringVerdict::Mismatch;
  } else if (supplyMillivolts && !tubes.empty()) {
    const long stringMillivolts = wiring == Wiring::Series ? answer.total : answer.common;
    const long milliamps = wiring == Wiring::Series ? answer.common : answer.total;
    if (*supplyMillivolts < stringMillivolts) {
      answer.verdict = StringVerdict::SupplyTooLow;
    } else {
      answer.dropper = DropperFor(*supplyMillivolts, stringMillivolts, milliamps);
    }
  }
  return answer;
}

}  // namespace ubase
