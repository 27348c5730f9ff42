/*
 * Turns a worked-out heater string into text lines in English or German, and a catalog record into
 * the tube such a string is built from. HeaterTubeOf prepares the tubes, the answer is computed
 * elsewhere from the ubase types, and WriteHeaterString prints both through a Writer that fixes
 * the language once. Quantities arrive as whole thousandths of a unit and become decimal text only
 * here. The answer refers to tubes by their index in the tube vector, so it must be printed with
 * the same vector, in the same order, that it was worked out from.
 */
#include "query/heaters.h"

#include <bit>

#include "ufind/name_match.h"

namespace query {
namespace {

using ubase::HeaterFeed;
using ubase::StringAnswer;
using ubase::StringVerdict;
using ubase::Wiring;

// Thousandths of a unit as a decimal number: "6.3", "122.8", "0.15", "50".
std::string Decimal(long thousandths, char separator) {
  std::string text = std::to_string(thousandths / 1000);
  const long rest = thousandths % 1000;
  if (rest != 0) {
    // Adding 1000 and dropping the first digit keeps leading zeros: 150 gives "1150", then "150",
    // then "15", so the result is "0.15". The trimming loop ends because a rest other than 0 has a
    // digit other than 0. This relies on thousandths not being negative.
    std::string decimals = std::to_string(1000 + rest).substr(1);
    while (decimals.back() == '0') decimals.pop_back();
    text += separator + decimals;
  }
  return text;
}

// Milliwatts in watts with one decimal: "16.1", "0.0".
std::string Watts(long milliwatts, char separator) {
  // Adding 50 before the division rounds to the nearest tenth: 16149 gives 161 and "16.1", 50
  // gives "0.1" and 49 gives "0.0".
  const long tenths = (milliwatts + 50) / 100;
  return std::to_string(tenths / 10) + separator + std::to_string(tenths % 10);
}

class Writer {
 public:
  explicit Writer(HeaterLanguage language) : german_(language == HeaterLanguage::kGerman) {}

  // The sums of a string are written as the heater model writes one heater's quantities.
  std::string Volts(long millivolts) const {
    // The sum is narrowed to int, so it has to stay within int's range in thousandths.
    return ubase::VoltageText(static_cast<int>(millivolts), Separator());
  }
  std::string Amps(long milliamps) const {
    return ubase::CurrentText(static_cast<int>(milliamps), Separator());
  }

  // "pins 3 and 4" for a heater fed between two pins, "pins 4+5 to 9" where pins are joined;
  // "" when the pin lines do not say.
  std::string Pins(const HeaterFeed& feed) const {
    if (feed.from == 0 || feed.to == 0) return "";
    // Each side is a set of pins held as bits. "and" reads well only between two lone pins; as
    // soon as one side joins several, the wording changes so that it stays clear which pins belong
    // together.
    const bool single = std::popcount(feed.from) == 1 && std::popcount(feed.to) == 1;
    return std::string(german_ ? "Stift " : "pins ") + PinList(feed.from) +
           (single ? (german_ ? " und " : " and ") : (german_ ? " gegen " : " to ")) +
           PinList(feed.to);
  }

  // The tube's line: name, voltage, current, and where it is fed and how else it could be.
  std::string TubeLine(const HeaterTube& t, std::size_t used) const {
    const std::vector<HeaterFeed>& feeds = t.tube.feeds;
    // An index past the end, as for a tube without feeds, selects a default feed instead of
    // reading outside the vector.
    const HeaterFeed feed = used < feeds.size() ? feeds[used] : HeaterFeed{};
    std::string line = t.name + '\t' + Volts(feed.millivolts) + '\t' + Amps(feed.milliamps);
    std::string remark = Pins(feed);
    for (std::size_t i = 0; i < feeds.size(); ++i) {
      if (i == used) continue;
      std::string other = (german_ ? "die andere Schaltung: " : "the other connection: ") +
                          Volts(feeds[i].millivolts) + ' ' + Amps(feeds[i].milliamps);
      const std::string pins = Pins(feeds[i]);
      if (!pins.empty()) other += ", " + pins;
      remark += (remark.empty() ? "" : "; ") + other;
    }
    // The tab goes out only with a remark, so a line has three or four columns and never ends in
    // an empty one.
    if (!remark.empty()) line += '\t' + remark;
    return line;
  }

  // total and common swap their meaning with the wiring: in series the voltages add up and the
  // current is shared, in parallel the currents add up and the voltage is shared.
  std::string Works(const StringAnswer& a) const {
    if (a.wiring == Wiring::Series) {
      return (german_ ? "Serienheizkreis: " : "series string: ") + Volts(a.total) +
             (german_ ? " bei " : " at ") + Amps(a.common);
    }
    return german_ ? "Parallelheizung: " + Volts(a.common) + ", zusammen " + Amps(a.total)
                   : "parallel heaters: " + Volts(a.common) + ", " + Amps(a.total) + " in all";
  }

  std::string NotGiven(const std::string& names) const {
    return german_ ? "Der Katalog nennt keinen Heizstrom für " + names
                   : "the catalog gives no heater current for " + names;
  }

  // "EL84 takes 0.76 A, ECC83 0.3 A or 0.15 A, the other tubes 0.15 A".
  std::string Mismatch(const std::vector<HeaterTube>& tubes, const StringAnswer& a) const {
    const bool series = a.wiring == Wiring::Series;
    std::string line =
        series
            ? (german_ ? "Die Heizströme sind verschieden: " : "the heater currents differ: ")
            : (german_ ? "Die Heizspannungen sind verschieden: " : "the heater voltages differ: ");
    for (std::size_t n = 0; n < a.misfits.size(); ++n) {
      // Only the first misfit carries the verb; the later ones follow as a comma list, each with
      // the values of all its feeds.
      const HeaterTube& t = tubes[a.misfits[n]];
      line += (n == 0 ? "" : ", ") + t.name + (n == 0 ? (german_ ? " braucht " : " takes ") : " ");
      for (std::size_t i = 0; i < t.tube.feeds.size(); ++i) {
        const HeaterFeed& f = t.tube.feeds[i];
        line += (i == 0 ? "" : (german_ ? " oder " : " or ")) +
                (series ? Amps(f.milliamps) : Volts(f.millivolts));
      }
    }
    return line + (german_ ? ", die übrigen Röhren " : ", the other tubes ") +
           (series ? Amps(a.common) : Volts(a.common));
  }

  std::string SupplyTooLow(long supply, long needed) const {
    return german_
               ? "Die Versorgung von " + Volts(supply) + " ist niedriger als die " + Volts(needed) +
                     " des Heizkreises"
               : "the supply of " + Volts(supply) + " is lower than the string's " + Volts(needed);
  }

  std::string DropperLine(long supply, const ubase::Dropper& d) const {
    // 0 ohms stands for a supply that needs no resistor, so there is no power or rating to print.
    if (d.ohms == 0) {
      return german_ ? "Die Versorgung von " + Volts(supply) +
                           " speist den Heizkreis ohne Vorwiderstand"
                     : "the supply of " + Volts(supply) + " feeds the string without a dropper";
    }
    const char s = Separator();
    std::string line = (german_ ? "Vorwiderstand für " : "dropper for ") + Volts(supply) + ": " +
                       std::to_string(d.ohms) + (german_ ? " Ω, " : " ohm, ") +
                       Watts(d.milliwatts, s) + " W; ";
    // A rating of 0 means that no single listed rating is enough. The last entry of the table is
    // then quoted as the largest, so the table has to stay in ascending order.
    if (d.ratingMilliwatts == 0) {
      const std::string largest = Decimal(
          ubase::kDropperRatingsMilliwatts[std::size(ubase::kDropperRatingsMilliwatts) - 1], s);
      return line +
             (german_ ? "zu wählen: mehrere Widerstände für zusammen mindestens "
                      : "choose several resistors that take together at least ") +
             Watts(d.neededMilliwatts, s) + (german_ ? " W (mehr als " : " W (more than ") +
             largest + " W)";
    }
    // The rating goes through Decimal to be shown exactly: 250 mW stays "0.25", where Watts would
    // round it to "0.3".
    return line + (german_ ? "zu wählen: " : "choose ") + Decimal(d.ratingMilliwatts, s) +
           (german_ ? " W (mindestens " : " W (at least ") + Watts(d.neededMilliwatts, s) + " W)";
  }

  std::string WarmUpNote(const std::string& controlled, const std::string& others) const {
    return german_ ? "Hinweis: definierte Anheizzeit bei " + controlled + ", nicht bei " + others +
                         ": die schneller heizenden Röhren nehmen beim Anheizen mehr als ihren "
                         "Anteil auf"
                   : "note: controlled warm-up time in " + controlled + ", not in " + others +
                         ": the faster heaters take more than their share while the string "
                         "warms";
  }

 private:
  char Separator() const { return german_ ? ',' : '.'; }

  static std::string PinList(std::uint64_t set) {
    std::string text;
    // Pin n is bit n - 1, so 64 pins fill the set and the shift stays below its width. Bits 3 and
    // 4 give "4+5".
    for (int pin = 1; pin <= 64; ++pin) {
      if ((set >> (pin - 1)) & 1) text += (text.empty() ? "" : "+") + std::to_string(pin);
    }
    return text;
  }

  bool german_;
};

// The entries of which are indexes from 0 into tubes, and their order is the order of the names.
std::string NameList(const std::vector<HeaterTube>& tubes, const std::vector<std::size_t>& which) {
  std::string text;
  for (std::size_t t : which) text += (text.empty() ? "" : ", ") + tubes[t].name;
  return text;
}

}  // namespace

HeaterTube HeaterTubeOf(const ucatalog::CurrentComponent& record, std::string name,
                        const std::unordered_set<std::string>& otherKeys) {
  // The plain type a controlled one is named after (12AX7 for 12AX7A) is no other type.
  const std::string ownKey = ufind::NameKey(record.TypeName.View());
  // The prefix test also covers the tube's own name, since a key starts with itself. The callback
  // holds ownKey by reference and so must not outlive this call.
  return {std::move(name), ubase::StringTubeOf(record, [&](std::string_view word) {
            const std::string key = ufind::NameKey(word);
            return !key.empty() && otherKeys.contains(key) && !ownKey.starts_with(key);
          })};
}

HeaterLanguage HeaterLanguageOf(std::string_view languageCode) {
  // Setting bit 0x20 turns an ASCII capital into its small letter, so "DE" and "De" match too. The
  // length is tested first, which keeps the indexing in range; a longer code such as "de_DE"
  // counts as English.
  return languageCode.size() == 2 && (languageCode[0] | 0x20) == 'd' &&
                 (languageCode[1] | 0x20) == 'e'
             ? HeaterLanguage::kGerman
             : HeaterLanguage::kEnglish;
}

// answer.feedUsed needs an entry for each tube, and supplyMillivolts must hold a value whenever
// the verdict is SupplyTooLow or a dropper is given, because it is read there without a test.
int WriteHeaterString(const std::vector<HeaterTube>& tubes, const StringAnswer& answer,
                      std::optional<long> supplyMillivolts, HeaterLanguage language,
                      std::ostream& out) {
  const Writer w(language);
  for (std::size_t t = 0; t < tubes.size(); ++t) {
    out << w.TubeLine(tubes[t], answer.feedUsed[t]) << '\n';
  }
  switch (answer.verdict) {
    case StringVerdict::NotGiven:
      out << w.NotGiven(NameList(tubes, answer.notGiven)) << '\n';
      break;
    case StringVerdict::Mismatch:
      out << w.Mismatch(tubes, answer) << '\n';
      break;
    case StringVerdict::SupplyTooLow:
      // The supply is compared with what the wiring asks of it: the summed voltage in series, the
      // shared one in parallel.
      out << w.SupplyTooLow(*supplyMillivolts,
                            answer.wiring == Wiring::Series ? answer.total : answer.common)
          << '\n';
      break;
    case StringVerdict::Works:
      out << w.Works(answer) << '\n';
      if (answer.dropper) out << w.DropperLine(*supplyMillivolts, *answer.dropper) << '\n';
      break;
  }
  // This note does not depend on the verdict and leaves the exit code as it is.
  if (answer.mixedWarmUp) {
    std::vector<std::size_t> controlled, others;
    for (std::size_t t = 0; t < tubes.size(); ++t) {
      // A tube without a known heater connection is named in neither group.
      if (tubes[t].tube.feeds.empty()) continue;
      (tubes[t].tube.controlledWarmUp ? controlled : others).push_back(t);
    }
    out << w.WarmUpNote(NameList(tubes, controlled), NameList(tubes, others)) << '\n';
  }
  return answer.verdict == StringVerdict::Works ? 0 : 1;
}

}  // namespace query
