#include "site/site_texts.h"

namespace site {
namespace {

constexpr SiteTexts kEnglish = {
    .languageName = "English",
    .siteTitle = "Zelvo tube catalog",
    .languagesHeading = "Languages",
    .searchLabel = "Find a type",
    .searchHint = "A name or marking: ECC83, 6L6-GC, VT231, EL 84, ECC83/12AX7",
    .searchNeedsScript = "The search needs JavaScript; the categories below work without it.",
    .noResults = "No type found.",
    .alsoKnownAs = "marked",
    .categoriesHeading = "Categories",
    .categoryLabel = "Category",
    .withoutCategory = "Without a category",
    .typesCount = "types",
    .startPage = "Start page",
    .recordOf = "Record",
    .pinNumber = "Pin",
    .pinConnection = "Connection",
    .pinCode = "Code",
    .heaterPin = "heater pin",
    .topCap = "top cap",
    .noDrawing = "No drawing of this base; the pins are listed above.",
    .substitutesHeading = "Substitutes",
    .direct = "direct",
    .near = "near",
    .noSubstitutes = "The substitution table names none.",
    .noFits = "No other type fits this socket.",
    .fitsUnreadable = "The pin-out cannot be read: nothing to compare.",
    .fitHeading = "Fit",
    .heaterHeading = "Heater",
    .notesHeading = "Notes",
    .fitSame = "same",
    .fitOtherHeater = "other heater",
    .fitDiffers = "differs",
    .noPage = "not in this catalog",
    .heatersHeading = "Heater strings",
};

constexpr SiteTexts kGerman = {
    .languageName = "Deutsch",
    .siteTitle = "Zelvo-Röhrenkatalog",
    .languagesHeading = "Sprachen",
    .searchLabel = "Typ suchen",
    .searchHint = "Name oder Aufdruck: ECC83, 6L6-GC, VT231, EL 84, ECC83/12AX7",
    .searchNeedsScript = "Die Suche braucht JavaScript; die Kategorien unten gehen auch ohne.",
    .noResults = "Kein Typ gefunden.",
    .alsoKnownAs = "Aufdruck",
    .categoriesHeading = "Kategorien",
    .categoryLabel = "Kategorie",
    .withoutCategory = "Ohne Kategorie",
    .typesCount = "Typen",
    .startPage = "Startseite",
    .recordOf = "Eintrag",
    .pinNumber = "Stift",
    .pinConnection = "Anschluss",
    .pinCode = "Kurzzeichen",
    .heaterPin = "Heizungsstift",
    .topCap = "Anschlusskappe",
    .noDrawing = "Keine Zeichnung dieses Sockels; die Stifte stehen oben.",
    .substitutesHeading = "Ersatztypen",
    .direct = "direkt",
    .near = "ähnlich",
    .noSubstitutes = "Die Ersatztabelle nennt keine.",
    .noFits = "Kein anderer Typ passt in diese Fassung.",
    .fitsUnreadable = "Die Anschlüsse sind nicht lesbar: kein Vergleich möglich.",
    .fitHeading = "Passt",
    .heaterHeading = "Heizung",
    .notesHeading = "Hinweise",
    .fitSame = "gleich",
    .fitOtherHeater = "andere Heizung",
    .fitDiffers = "mit Unterschieden",
    .noPage = "nicht in diesem Katalog",
    .heatersHeading = "Heizkreise",
};

}  // namespace

const SiteTexts& TextsFor(std::string_view language) {
  if (language == "de" || language == "DE") return kGerman;
  return kEnglish;
}

}  // namespace site
