// The web catalog's own words (headings, the search, the navigation), in UTF-8, in English and
// German; a language without its own words gets the English ones. The data page's labels come
// from the program's translated messages instead (SiteCatalog).
#pragma once

#include <string_view>

namespace site {

struct SiteTexts {
  std::string_view languageName;  // in the language itself: "English", "Deutsch"
  std::string_view siteTitle;
  std::string_view languagesHeading;
  std::string_view searchLabel;
  std::string_view searchHint;
  std::string_view searchNeedsScript;
  std::string_view noResults;
  std::string_view alsoKnownAs;  // before a marking the search found a type under
  std::string_view categoriesHeading;
  std::string_view categoryLabel;
  std::string_view withoutCategory;
  std::string_view typesCount;  // after a number: "types"
  std::string_view startPage;
  std::string_view recordOf;  // "Record", then "n / m"
  std::string_view pinNumber;
  std::string_view pinConnection;
  std::string_view pinCode;
  std::string_view heaterPin;
  std::string_view topCap;
  std::string_view noDrawing;
  std::string_view substitutesHeading;
  std::string_view direct;
  std::string_view near;
  std::string_view noSubstitutes;
  std::string_view noFits;
  std::string_view fitsUnreadable;
  std::string_view fitHeading, heaterHeading, notesHeading;
  std::string_view fitSame, fitOtherHeater, fitDiffers;  // the fit words of `zelvo fits`
  std::string_view noPage;  // beside a name that has no page in this catalog
  std::string_view heatersHeading;
  // The heater-string page: its form and the words of its answer, as `zelvo heaters` says it.
  std::string_view heatersIntro, heatersTubes, heatersHint, heatersSeries, heatersParallel,
      heatersSupply, heatersSupplyHint, heatersWorkOut;
  // The answer's lines, with {0}, {1}, ... for the quantities and names put in.
  std::string_view seriesWorks, parallelWorks, noCurrent, currentsDiffer, voltagesDiffer,
      takes, orWord, otherTubes, otherConnection, supplyTooLow, noDropper, dropper, choose,
      chooseSeveral, warmUp, noSuchType;
};

const SiteTexts& TextsFor(std::string_view language);

}  // namespace site
