// The pages of the web catalog, each a complete HTML document in UTF-8: plain HTML that links
// the one stylesheet (and, on the start page, the one script), with every catalog text
// escaped. The pages only lay out what the model holds.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "site/site_model.h"
#include "site/site_texts.h"

namespace site {

// Where things are in the site, relative to DIR.
inline constexpr std::string_view kStyleSheetFile = "style.css";
inline constexpr std::string_view kScriptFile = "search.js";
inline constexpr std::string_view kSearchDataFile = "search-data.js";
inline constexpr std::string_view kHeaterDataFile = "heater-data.js";
inline constexpr std::string_view kHeatersPage = "heaters.html";
inline constexpr std::string_view kTypesFolder = "types";
inline constexpr std::string_view kCategoriesFolder = "categories";

// The pages of one language and what links them: the page of each name, the types of each
// category.
class CatalogPages {
 public:
  explicit CatalogPages(const SiteCatalog& catalog);

  // The index of the type with this name (code page 437), or -1.
  long TypeIndex(std::string_view name) const;
  // The categories that have types, in number order (0, the types without one, last), and
  // the indexes of their types, each once, in the order of their first records there.
  const std::vector<std::pair<int, std::vector<std::size_t>>>& Categories() const {
    return categories_;
  }
  // The category's name (code page 437); "" for 0 and for a number the catalog has no name for.
  std::string CategoryName(int category) const;
  // The category whose page lists a record of this category: 0 when the catalog has no name
  // for it.
  int PageCategory(int category) const;

  const SiteCatalog& catalog;
  const SiteTexts& texts;

 private:
  // Looked up by views, so that a link costs no copy of the name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName_;
  std::vector<std::pair<int, std::vector<std::size_t>>> categories_;
};

struct LanguageLink {
  std::string code;
  std::string_view name;  // in the language itself
};

// DIR/index.html: the languages.
std::string LanguagesPage(const std::vector<LanguageLink>& languages);

// DIR/xx/index.html: the search and the categories; links to the other languages.
std::string StartPage(const CatalogPages& pages, const std::vector<LanguageLink>& languages);

// DIR/xx/heaters.html: a set's heater string worked out in the browser.
std::string HeatersPage(const CatalogPages& pages);

// DIR/xx/categories/category-NN.html.
std::string CategoryPage(const CatalogPages& pages, int category,
                         const std::vector<std::size_t>& types);

// DIR/xx/types/NAME.html: every record of the name, substitutes and what fits the socket (no
// such section when fits is null; *fits empty when the pin-out cannot be read).
std::string TypePage(const CatalogPages& pages, const SiteType& type,
                     const std::optional<std::vector<SiteFit>>* fits);

}  // namespace site
