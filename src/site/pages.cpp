/*
 * Builds HTML documents by appending to one string: a page function opens the document with
 * BeginPage, adds sections through the Append helpers and closes it with EndPage. CatalogPages is
 * built first and then only read; its name index decides whether a substitute's name becomes a
 * link, and its category rule sends records of an unnamed category to category 0. Text comes in
 * two encodings, code page 437 for catalog text and UTF-8 for the site's words, and each has its
 * own escaping function. Parameters whose names end in Html are appended as they are. Links are
 * relative, so the link helpers take the folder they start from.
 */
#include "site/pages.h"

#include <algorithm>
#include <map>

#include "site/base_svg.h"
#include "site/html_text.h"
#include "site/page_names.h"
#include "ubase/electrode_model.h"

namespace site {
namespace {

// A data page label without its colon: "Function:" is the heading "Function".
std::string_view Label(std::string_view label) {
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.remove_suffix(1);
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  // Still a view into the caller's text, so it lives no longer than that text. A label made of
  // colons and blanks alone comes out empty.
  return label;
}

// The head of every page. `root` leads from the page to DIR ("", "../", "../../").
void BeginPage(std::string& html, std::string_view language, std::string_view titleHtml,
               std::string_view root) {
  html += "<!DOCTYPE html>\n<html lang=\"";
  AppendHtmlEscaped(language, html);
  // The policy limits scripts, styles and images to the site's own files and blocks inline scripts
  // and style attributes. Data for a script therefore comes in a script file of its own, and new
  // markup here cannot rely on style or onclick attributes.
  html += "\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
          "script-src 'self'; style-src 'self'; img-src 'self'\">\n"
          "<meta name=\"referrer\" content=\"no-referrer\">\n<title>";
  // The caller must have escaped the title; escaping it again here would show references such as
  // &amp; as literal text.
  html += titleHtml;
  html += "</title>\n<link rel=\"stylesheet\" href=\"";
  html += root;
  html += kStyleSheetFile;
  html += "\">\n</head>\n<body>\n";
}

// Closes the elements BeginPage left open, so it comes last, after the page's script elements.
void EndPage(std::string& html) {
  html += "</body>\n</html>\n";
}

// Writes the text of a title element, the name before the site's title. The result is HTML, ready
// to be BeginPage's titleHtml.
void AppendTitle(std::string& html, std::string_view nameHtml, const SiteTexts& texts) {
  html += nameHtml;
  html += " \xE2\x80\x93 ";  // an en dash
  AppendHtmlEscaped(texts.siteTitle, html);
}

// The path from a page in a folder of the language to another page of the language.
std::string TypeHref(std::string_view fromFolder, std::string_view name) {
  std::string href;
  // An empty folder stands for the language's own folder. For ECC83 the result is "ECC83.html"
  // from the types folder, "types/ECC83.html" from the language's folder and "../types/ECC83.html"
  // from the categories folder.
  if (fromFolder != kTypesFolder) {
    href += fromFolder.empty() ? "" : "../";
    href += kTypesFolder;
    href += '/';
  }
  // No escaping is needed in an href: TypePageName leaves only capital letters, digits, hyphens
  // and underscores before ".html".
  return href + TypePageName(name);
}

// Follows the same rule as TypeHref: category 7 is "../categories/category-07.html" from the types
// folder and "categories/category-07.html" from the language's folder.
std::string CategoryHref(std::string_view fromFolder, int category) {
  std::string href;
  if (fromFolder != kCategoriesFolder) {
    href += fromFolder.empty() ? "" : "../";
    href += kCategoriesFolder;
    href += '/';
  }
  return href + CategoryPageName(category);
}

// The name of a category's page, in HTML: the category's name, or the words for the types
// without one (category 0).
std::string CategoryTitle(const CatalogPages& pages, int category) {
  // The two names differ in encoding, so each takes its own escaper. A number other than 0 without
  // a name would give an empty title, so the number should come from PageCategory or Categories.
  return category == 0 ? HtmlEscaped(pages.texts.withoutCategory)
                       : HtmlText(pages.CategoryName(category));
}

// The navigation line at the top of the pages below the start page.
void AppendCrumbs(std::string& html, const CatalogPages& pages, int category) {
  html += "<nav class=\"crumbs\"><a href=\"../index.html\">";
  AppendHtmlEscaped(pages.texts.siteTitle, html);
  html += "</a>";
  // A category page passes -1 and gets the start page link alone. 0 is a real page, so the test
  // must let it through. The link starts from the types folder, where the pages that pass a
  // category stand.
  if (category >= 0) {
    html += " \xE2\x80\xBA <a href=\"" + CategoryHref(kTypesFolder, category) + "\">";
    html += CategoryTitle(pages, category);
    html += "</a>";
  }
  html += "</nav>\n";
}

// A type name, linked to its page when the catalog has one.
void AppendTypeLink(std::string& html, const CatalogPages& pages, std::string_view fromFolder,
                    std::string_view name) {
  // A name outside the index stays plain text with a note, so no link leads to a page that does
  // not exist.
  if (pages.TypeIndex(name) < 0) {
    html += "<span class=\"unlisted\">";
    AppendHtmlText(name, html);
    html += "</span> <span class=\"note\">(";
    AppendHtmlEscaped(pages.texts.noPage, html);
    html += ")</span>";
    return;
  }
  html += "<a href=\"";
  html += TypeHref(fromFolder, name);
  html += "\">";
  AppendHtmlText(name, html);
  html += "</a>";
}

// The caller escapes both arguments; the category row relies on this to pass a whole link as its
// value. A dl element must be open around the pair.
void AppendFact(std::string& html, std::string_view labelHtml, std::string_view valueHtml) {
  html += "<dt>";
  html += labelHtml;
  html += "</dt><dd>";
  html += valueHtml;
  html += "</dd>";
}

void AppendPinTable(std::string& html, const CatalogPages& pages, const SiteRecord& record) {
  const SiteTexts& t = pages.texts;
  html += "<table class=\"pins\"><caption>" + HtmlText(Label(pages.catalog.pinsLabel)) +
          "</caption>\n<thead><tr><th scope=\"col\">" + HtmlEscaped(t.pinNumber) +
          "</th><th scope=\"col\">" + HtmlEscaped(t.pinConnection) + "</th><th scope=\"col\">" +
          HtmlEscaped(t.pinCode) + "</th></tr></thead>\n<tbody>\n";
  // Pins count from 1 and lines from 0, so pin 1 is pins[0]. An empty line still gets its row,
  // because a line's position is its pin number.
  for (std::size_t pin = 1; pin <= record.pins.size(); ++pin) {
    const std::string& line = record.pins[pin - 1];
    html += "<tr><th scope=\"row\">" + std::to_string(pin) + "</th><td>";
    AppendHtmlText(line, html);
    html += "</td><td class=\"code\">";
    // The code is read from the line by the electrode model, the same source as the labels of the
    // diagram beside the table.
    AppendHtmlText(ubase::PinCode(ubase::ReadPinLine(line)), html);
    html += "</td></tr>\n";
  }
  html += "</tbody></table>\n";
}

void AppendDescription(std::string& html, const CatalogPages& pages, const SiteRecord& record,
                       std::string_view heading) {
  if (record.description.empty()) return;
  html += "<section class=\"description\"><";
  // The heading is a bare tag name such as "h3", written unescaped into the opening and the
  // closing tag, so it must come from the code and not from catalog text.
  html += heading;
  html += ">" + HtmlText(Label(pages.catalog.descriptionLabel)) + "</";
  html += heading;
  html += ">\n<div class=\"text\">";
  for (const std::string& line : record.description) {
    AppendHtmlText(line, html);
    // HTML by itself shows this line end as a blank; keeping the catalog's line breaks visible is
    // up to the style sheet's rule for the element.
    html += '\n';
  }
  html += "</div></section>\n";
}

// Lays out one record. The index counts from 0 and must be below the number of records, while the
// reader sees it from 1: index 0 of two records is headed "1 / 2" and has the id "record-1".
void AppendRecord(std::string& html, const CatalogPages& pages, const SiteType& type,
                  std::size_t index) {
  const SiteTexts& t = pages.texts;
  const SiteRecord& record = type.records[index];
  const bool several = type.records.size() > 1;
  const std::string number = std::to_string(index + 1);
  html += "<article class=\"record\" id=\"record-" + number + "\">\n";
  if (several) {
    html += "<h2>" + HtmlEscaped(t.recordOf) + " " + number + " / " +
            std::to_string(type.records.size()) + "</h2>\n";
  }
  // With several records each has its own h2, so the description goes one level down to h3. A
  // single record has no such heading, and its description takes h2 so that no level is skipped.
  const std::string_view heading = several ? "h3" : "h2";
  html += "<dl class=\"facts\">";
  AppendFact(html, HtmlText(Label(pages.catalog.typeLabel)), HtmlText(record.name));
  // The link must lead to the page that lists this record, which is that of category 0 when the
  // catalog has no name for the record's number.
  const int shown = pages.PageCategory(record.category);
  const std::string category = "<a href=\"" + CategoryHref(kTypesFolder, shown) + "\">" +
                               CategoryTitle(pages, shown) + "</a>";
  AppendFact(html, HtmlEscaped(t.categoryLabel), category);
  AppendFact(html, HtmlText(Label(pages.catalog.functionLabel)), HtmlText(record.function));
  AppendFact(html, HtmlText(Label(pages.catalog.baseLabel)), HtmlText(record.base));
  html += "</dl>\n<div class=\"pinout\">\n";
  AppendPinTable(html, pages, record);
  const std::string baseHtml = HtmlText(record.base);
  // Plain UTF-8 rather than HTML: BaseDiagramSvg escapes the title itself, and HtmlText here would
  // escape it twice.
  const std::string title =
      Utf8Text(record.name) + " \xE2\x80\x93 " + Utf8Text(record.base) + ", " +
      Utf8Text(pages.catalog.seenFromBelow);
  // The labels hold views of title and number, so both strings must live through the call. The
  // record number serves as the id because it differs between the records of a page.
  const std::string svg = BaseDiagramSvg(record, {title, number, &t});
  html += "<figure class=\"diagram\">";
  // Without a drawing the figure holds a note instead, and the pin table above still gives the
  // connections.
  if (svg.empty()) {
    html += "<p class=\"note\">" + HtmlEscaped(t.noDrawing) + "</p>";
  } else {
    html += svg;
    html += "<figcaption>" + baseHtml + ", " + HtmlText(pages.catalog.seenFromBelow) +
            "</figcaption>";
  }
  html += "</figure>\n</div>\n";
  AppendDescription(html, pages, record, heading);
  html += "</article>\n";
}

// The section is written even without substitutes, with a sentence in place of the list, so its id
// exists on each type page.
void AppendSubstitutes(std::string& html, const CatalogPages& pages, const SiteType& type) {
  const SiteTexts& t = pages.texts;
  html += "<section class=\"substitutes\" id=\"substitutes\"><h2>" + HtmlEscaped(t.substitutesHeading) + "</h2>\n";
  if (type.substitutes.empty()) {
    html += "<p>" + HtmlEscaped(t.noSubstitutes) + "</p></section>\n";
    return;
  }
  html += "<ul>\n";
  for (const SiteSubstitute& s : type.substitutes) {
    const bool direct = s.kind == SiteSubstitute::Kind::kDirect;
    const bool near = s.kind == SiteSubstitute::Kind::kNear;
    // A substitute that is neither direct nor near gets a plain list item without a mark.
    html += direct ? "<li class=\"direct\">" : near ? "<li class=\"near\">" : "<li>";
    AppendTypeLink(html, pages, kTypesFolder, s.name);
    if (direct) html += " <span class=\"mark direct\">" + HtmlEscaped(t.direct) + "</span>";
    if (near) html += " <span class=\"mark near\">" + HtmlEscaped(t.near) + "</span>";
    if (!s.note.empty()) html += " <span class=\"note\">" + HtmlText(s.note) + "</span>";
    html += "</li>\n";
  }
  html += "</ul></section>\n";
}

// The answer has four states: null writes no section, an optional without a value says the pin-out
// could not be read, an empty list says that nothing fits, and a filled list becomes the table.
void AppendFits(std::string& html, const CatalogPages& pages,
                const std::optional<std::vector<SiteFit>>* answer) {
  if (answer == nullptr) return;
  const std::optional<std::vector<SiteFit>>& fits = *answer;
  const SiteTexts& t = pages.texts;
  html += "<section class=\"fits\" id=\"fits\"><h2>" + HtmlText(pages.catalog.fitsLabel) + "</h2>\n";
  // This test must come before fits->empty(), since reaching into an optional without a value is
  // undefined.
  if (!fits) {
    html += "<p>" + HtmlEscaped(t.fitsUnreadable) + "</p></section>\n";
    return;
  }
  if (fits->empty()) {
    html += "<p>" + HtmlEscaped(t.noFits) + "</p></section>\n";
    return;
  }
  html += "<table class=\"fits\"><thead><tr><th scope=\"col\">" +
          HtmlText(Label(pages.catalog.typeLabel)) + "</th><th scope=\"col\">" +
          HtmlEscaped(t.fitHeading) + "</th><th scope=\"col\">" + HtmlEscaped(t.heaterHeading) +
          "</th><th scope=\"col\">" + HtmlEscaped(t.notesHeading) + "</th></tr></thead>\n<tbody>\n";
  for (const SiteFit& fit : *fits) {
    // Every type that fits is a type of this catalog, with its page.
    html += "<tr><th scope=\"row\"><a href=\"";
    // The table stands on a type page, so the bare file name reaches the other type in the same
    // folder.
    html += TypePageName(fit.name);
    html += "\">";
    AppendHtmlText(fit.name, html);
    html += "</a>";
    // Any kind but the two tested here reads as differing, so a new kind would show that word
    // until it gets a case of its own.
    const std::string_view word = fit.kind == SiteFit::Kind::kSame          ? t.fitSame
                                  : fit.kind == SiteFit::Kind::kOtherHeater ? t.fitOtherHeater
                                                                            : t.fitDiffers;
    html += "</th><td class=\"fit\">";
    AppendHtmlEscaped(word, html);
    html += "</td><td>";
    // The heater text and the notes are UTF-8 already, unlike the code page 437 name in the same
    // row, so they take the other escaper.
    AppendHtmlEscaped(fit.heater, html);
    html += "</td><td>";
    for (std::size_t i = 0; i < fit.notes.size(); ++i) {
      if (i > 0) html += "<br>";
      AppendHtmlEscaped(fit.notes[i], html);
    }
    html += "</td></tr>\n";
  }
  html += "</tbody></table></section>\n";
}

void AppendLanguageLinks(std::string& html, const std::vector<LanguageLink>& languages,
                         std::string_view root, std::string_view current) {
  // With fewer than two languages there is nothing to switch to, and not even an empty nav is
  // written.
  if (languages.size() < 2) return;
  html += "<nav class=\"languages\"><ul>";
  for (const LanguageLink& l : languages) {
    // The page's own language is left out, so two languages give one link.
    if (l.code == current) continue;
    html += "<li><a href=\"" + std::string(root) + HtmlEscaped(l.code) + "/index.html\" hreflang=\"" +
            HtmlEscaped(l.code) + "\" lang=\"" + HtmlEscaped(l.code) + "\">" +
            HtmlEscaped(l.name) + "</a></li>";
  }
  html += "</ul></nav>\n";
}

}  // namespace

// Keeps a reference to the catalog, not a copy: the catalog must outlive this object, and its
// types must keep their places, because the lists built here hold indexes into them.
CatalogPages::CatalogPages(const SiteCatalog& c) : catalog(c), texts(TextsFor(c.language)) {
  std::map<int, std::vector<std::size_t>> byCategory;
  for (std::size_t i = 0; i < catalog.types.size(); ++i) {
    const SiteType& type = catalog.types[i];
    // emplace leaves an existing entry alone, so if two types shared a name, the first would be
    // the one found.
    byName_.emplace(type.name, i);
    for (const SiteRecord& record : type.records) {
      std::vector<std::size_t>& list = byCategory[PageCategory(record.category)];
      // Types are visited in index order, so an earlier entry for the same type can only be the
      // last one. If type 5 has two records in category 7, the second finds 5 at the back and adds
      // nothing.
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }
  // The map runs by rising number, which would put 0 first, so 0 is held back here and appended
  // after the loop if it has types.
  for (auto& [category, list] : byCategory) {
    if (category != 0) categories_.emplace_back(category, std::move(list));
  }
  if (const auto none = byCategory.find(0); none != byCategory.end()) {
    categories_.emplace_back(0, std::move(none->second));
  }
}

// Index 0 is a real type, so callers must test for a negative result and not for zero.
long CatalogPages::TypeIndex(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? -1 : static_cast<long>(found->second);
}

// 0, a number beyond the list and a number with an empty name all end up as 0. With 12 named
// categories, 7 stays 7 and 13 becomes 0.
int CatalogPages::PageCategory(int category) const {
  return CategoryName(category).empty() ? 0 : category;
}

std::string CatalogPages::CategoryName(int category) const {
  // Numbers count from 1, so 7 reads categories[6]. Without the first test, 0 would pass the
  // second and index far outside the list.
  if (category < 1 || static_cast<std::size_t>(category) > catalog.categories.size()) return "";
  return catalog.categories[static_cast<std::size_t>(category) - 1];
}

std::string LanguagesPage(const std::vector<LanguageLink>& languages) {
  // The first language listed sets the page's words. The explicit string_view keeps both branches
  // views; with the std::string itself there, the result would be a temporary string and the view
  // would dangle.
  const std::string_view first = languages.empty() ? "en" : std::string_view(languages[0].code);
  const SiteTexts& texts = TextsFor(first);
  std::string html;
  BeginPage(html, first, HtmlEscaped(texts.siteTitle), "");
  html += "<main>\n<h1>" + HtmlEscaped(texts.siteTitle) + "</h1>\n<ul class=\"languages\">\n";
  for (const LanguageLink& l : languages) {
    html += "<li><a href=\"" + HtmlEscaped(l.code) + "/index.html\" hreflang=\"" +
            HtmlEscaped(l.code) + "\" lang=\"" + HtmlEscaped(l.code) + "\">" +
            HtmlEscaped(l.name) + "</a></li>\n";
  }
  html += "</ul>\n</main>\n";
  EndPage(html);
  return html;
}

std::string StartPage(const CatalogPages& pages, const std::vector<LanguageLink>& languages) {
  const SiteTexts& t = pages.texts;
  std::string html;
  html.reserve(8192);
  BeginPage(html, pages.catalog.language, HtmlEscaped(t.siteTitle), "../");
  AppendLanguageLinks(html, languages, "../", pages.catalog.language);
  html += "<main>\n<h1>" + HtmlEscaped(t.siteTitle) + "</h1>\n";
  if (!pages.catalog.description.empty()) {
    html += "<p class=\"catalog\">" + HtmlText(pages.catalog.description) + "</p>\n";
  }
  // The results list starts empty and carries words in the page's language as data attributes,
  // where a script can read them without knowing the language.
  html += "<div class=\"search\" role=\"search\">\n<label for=\"search\">" +
          HtmlEscaped(t.searchLabel) +
          "</label>\n<input type=\"search\" id=\"search\" autocomplete=\"off\" spellcheck=\"false\" "
          "aria-describedby=\"search-hint\" aria-controls=\"results\">\n"
          "<p id=\"search-hint\" class=\"hint\">" +
          HtmlEscaped(t.searchHint) +
          "</p>\n<ul id=\"results\" role=\"listbox\" data-none=\"" + HtmlEscaped(t.noResults) +
          "\" data-marked=\"" + HtmlEscaped(t.alsoKnownAs) + "\" data-direct=\"" +
          HtmlEscaped(t.direct) + "\" data-near=\"" + HtmlEscaped(t.near) +
          "\"></ul>\n<noscript><p>" + HtmlEscaped(t.searchNeedsScript) + "</p></noscript>\n</div>\n";
  html += "<section class=\"categories\"><h2>" + HtmlEscaped(t.categoriesHeading) + "</h2>\n<ul>\n";
  // The count is of types, not records: a type with two records in the category counts once.
  for (const auto& [category, types] : pages.Categories()) {
    html += "<li><a href=\"" + CategoryHref("", category) + "\">" +
            CategoryTitle(pages, category) +
            "</a> <span class=\"count\">" + std::to_string(types.size()) + " " +
            HtmlEscaped(t.typesCount) + "</span></li>\n";
  }
  html += "</ul></section>\n<p class=\"heaters-link\"><a href=\"";
  html += kHeatersPage;
  // These scripts run in document order, so the data is loaded before the shared script, and the
  // elements above exist by then. The data file lies beside this page, the script one folder up.
  html += "\">" + HtmlEscaped(t.heatersHeading) + "</a></p>\n</main>\n<script src=\"";
  html += kSearchDataFile;
  html += "\"></script>\n<script src=\"../";
  html += kScriptFile;
  html += "\"></script>\n";
  EndPage(html);
  return html;
}

std::string HeatersPage(const CatalogPages& pages) {
  const SiteTexts& t = pages.texts;
  std::string html;
  std::string title;
  AppendTitle(title, HtmlEscaped(t.heatersHeading), t);
  BeginPage(html, pages.catalog.language, title, "../");
  // Not made with AppendCrumbs, whose "../index.html" suits pages one folder further down; this
  // page lies beside index.html.
  html += "<nav class=\"crumbs\"><a href=\"index.html\">" + HtmlEscaped(t.siteTitle) +
          "</a></nav>\n<main>\n<h1>" + HtmlEscaped(t.heatersHeading) + "</h1>\n<p>" +
          HtmlEscaped(t.heatersIntro) +
          "</p>\n<form id=\"heaters\" class=\"heaters\">\n<label for=\"heater-names\">" +
          HtmlEscaped(t.heatersTubes) +
          "</label>\n<input type=\"text\" id=\"heater-names\" autocomplete=\"off\" "
          "spellcheck=\"false\" aria-describedby=\"heater-names-hint\">\n<p "
          "id=\"heater-names-hint\" class=\"hint\">" +
          HtmlEscaped(t.heatersHint) +
          "</p>\n<fieldset><legend class=\"visually-hidden\">" + HtmlEscaped(t.heatersHeading) +
          "</legend><label><input type=\"radio\" name=\"wiring\" value=\"series\" checked> " +
          HtmlEscaped(t.heatersSeries) +
          "</label> <label><input type=\"radio\" name=\"wiring\" value=\"parallel\"> " +
          HtmlEscaped(t.heatersParallel) +
          "</label></fieldset>\n<label for=\"supply\">" + HtmlEscaped(t.heatersSupply) +
          "</label>\n<input type=\"number\" id=\"supply\" min=\"0\" step=\"any\" "
          "inputmode=\"decimal\" aria-describedby=\"supply-hint\">\n<p id=\"supply-hint\" "
          "class=\"hint\">" +
          HtmlEscaped(t.heatersSupplyHint) + "</p>\n<button type=\"submit\">" +
          HtmlEscaped(t.heatersWorkOut) +
          "</button>\n<noscript><p>" + HtmlEscaped(t.searchNeedsScript) +
          "</p></noscript>\n</form>\n<div id=\"heater-answer\" aria-live=\"polite\"></div>\n"
          "</main>\n<script src=\"";
  // The heater data holds no type names, only entries in the order of the search data's types, so
  // the page loads both files, and both before the script that uses them.
  html += kSearchDataFile;
  html += "\"></script>\n<script src=\"";
  html += kHeaterDataFile;
  html += "\"></script>\n<script src=\"../";
  html += kScriptFile;
  html += "\"></script>\n";
  EndPage(html);
  return html;
}

std::string CategoryPage(const CatalogPages& pages, int category,
                         const std::vector<std::size_t>& types) {
  const SiteTexts& t = pages.texts;
  const std::string nameHtml = CategoryTitle(pages, category);
  std::string html;
  // A rough estimate that saves regrowing the string; a longer page still fits, as the string
  // grows on demand.
  html.reserve(256 + types.size() * 96);
  std::string title;
  AppendTitle(title, nameHtml, t);
  BeginPage(html, pages.catalog.language, title, "../../");
  AppendCrumbs(html, pages, -1);
  html += "<main>\n<h1>" + nameHtml + "</h1>\n<ul class=\"types\">\n";
  // The indexes must come from this catalog's own lists, and each type needs at least one record,
  // since front() of an empty vector is undefined.
  for (std::size_t index : types) {
    const SiteType& type = pages.catalog.types[index];
    html += "<li><a href=\"" + TypeHref(kCategoriesFolder, type.name) + "\">" +
            HtmlText(type.name) + "</a> <span class=\"function\">" +
            HtmlText(type.records.front().function) + "</span></li>\n";
  }
  html += "</ul>\n</main>\n";
  EndPage(html);
  return html;
}

std::string TypePage(const CatalogPages& pages, const SiteType& type,
                     const std::optional<std::vector<SiteFit>>* fits) {
  const SiteTexts& t = pages.texts;
  const std::string nameHtml = HtmlText(type.name);
  std::string html;
  html.reserve(16384);
  std::string title;
  AppendTitle(title, nameHtml, t);
  BeginPage(html, pages.catalog.language, title, "../../");
  // The records may lie in several categories, but the navigation line has room for one, that of
  // the first record. The type must therefore have a record.
  AppendCrumbs(html, pages, pages.PageCategory(type.records.front().category));
  html += "<main>\n<h1>" + nameHtml + "</h1>\n";
  for (std::size_t i = 0; i < type.records.size(); ++i) AppendRecord(html, pages, type, i);
  AppendSubstitutes(html, pages, type);
  AppendFits(html, pages, fits);
  html += "</main>\n";
  EndPage(html);
  return html;
}

}  // namespace site
