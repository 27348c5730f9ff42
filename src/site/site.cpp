#include "site/site.h"

#include "site/heater_data.h"
#include "site/page_names.h"
#include "site/search_data.h"

namespace site {

std::vector<LanguageLink> LanguageLinks(const std::vector<std::string>& languages) {
  std::vector<LanguageLink> links;
  for (const std::string& code : languages) links.push_back({code, TextsFor(code).languageName});
  return links;
}

std::optional<std::string> WriteSiteRoot(SiteWriter& writer,
                                         const std::vector<std::string>& languages) {
  if (auto error = writer.Write("index.html", LanguagesPage(LanguageLinks(languages)))) {
    return error;
  }
  if (auto error = writer.Write(std::string(kStyleSheetFile), kStyleSheet)) return error;
  return writer.Write(std::string(kScriptFile), kScript);
}

std::optional<std::string> WriteCatalogSite(SiteWriter& writer, const SiteCatalog& catalog,
                                            const std::vector<std::string>& languages) {
  const CatalogPages pages(catalog);
  const std::string folder = catalog.language + "/";
  if (auto error = writer.Write(folder + "index.html", StartPage(pages, LanguageLinks(languages)))) {
    return error;
  }
  if (auto error = writer.Write(folder + std::string(kSearchDataFile), SearchDataScript(pages))) {
    return error;
  }
  if (auto error = writer.Write(folder + std::string(kHeatersPage), HeatersPage(pages))) {
    return error;
  }
  if (auto error = writer.Write(folder + std::string(kHeaterDataFile), HeaterDataScript(pages))) {
    return error;
  }
  const std::string categories = folder + std::string(kCategoriesFolder) + "/";
  for (const auto& [category, types] : pages.Categories()) {
    if (auto error = writer.Write(categories + CategoryPageName(category),
                                  CategoryPage(pages, category, types))) {
      return error;
    }
  }
  const std::string types = folder + std::string(kTypesFolder) + "/";
  for (std::size_t i = 0; i < catalog.types.size(); ++i) {
    const SiteType& type = catalog.types[i];
    std::optional<std::optional<std::vector<SiteFit>>> fits;
    if (catalog.fits) fits.emplace(catalog.fits(i));
    if (auto error = writer.Write(types + TypePageName(type.name),
                                  TypePage(pages, type, fits ? &*fits : nullptr))) {
      return error;
    }
  }
  return std::nullopt;
}

}  // namespace site
