/*
 * Turns a catalog's types, the dropper ratings and the page's words into one line of JSON, wrapped
 * in a script statement that sets a global.
 */
#include "site/heater_data.h"

#include <nlohmann/json.hpp>

#include "ubase/heater_string.h"

namespace site {

std::string HeaterDataScript(const CatalogPages& pages) {
  nlohmann::ordered_json tubes = nlohmann::ordered_json::array();
  for (const SiteType& type : pages.catalog.types) {
    nlohmann::ordered_json feeds = nlohmann::ordered_json::array();
    for (const ubase::HeaterFeed& feed : type.heater.feeds) {
      // Two numbers in braces make a JSON array: 6300 and 300 become [6300,300].
      feeds.push_back({feed.millivolts, feed.milliamps});
    }
    tubes.push_back({type.heater.controlledWarmUp ? 1 : 0, feeds});
  }
  nlohmann::ordered_json ratings = nlohmann::ordered_json::array();
  for (long rating : ubase::kDropperRatingsMilliwatts) ratings.push_back(rating);
  const SiteTexts& t = pages.texts;
  // Pairs that each begin with a string make an object instead, and ordered_json keeps its members
  // in this order.
  const nlohmann::ordered_json words = {
      {"seriesWorks", t.seriesWorks},
      {"parallelWorks", t.parallelWorks},
      {"noCurrent", t.noCurrent},
      {"currentsDiffer", t.currentsDiffer},
      {"voltagesDiffer", t.voltagesDiffer},
      {"takes", t.takes},
      {"or", t.orWord},
      {"otherTubes", t.otherTubes},
      {"otherConnection", t.otherConnection},
      {"supplyTooLow", t.supplyTooLow},
      {"noDropper", t.noDropper},
      {"dropper", t.dropper},
      {"choose", t.choose},
      {"chooseSeveral", t.chooseSeveral},
      {"warmUp", t.warmUp},
      {"noSuchType", t.noSuchType}};
  const nlohmann::ordered_json document = {{"tubes", tubes},
                                           {"ratings", ratings},
                                           {"comma", pages.catalog.language == "de"},
                                           {"words", words}};
  // Indent -1 writes no line breaks. Bytes that are not valid UTF-8 become the replacement
  // character, where the default handler would throw.
  return "window.zelvoHeaterData = " +
         document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ";\n";
}

}  // namespace site
