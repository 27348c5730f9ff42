// Room site: the static web catalog, its pages, the SVG base diagram and the search data,
// drawn from ubase and ufind. It may use every room below startup and query.
//
// The whole web catalog: DIR/index.html (the languages), the stylesheet and the script, and
// per language DIR/xx/ with its start page, search data, category pages and type pages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "site/pages.h"
#include "site/site_model.h"
#include "site/site_writer.h"

namespace site {

// The links to the languages, in the order given, each with its name.
std::vector<LanguageLink> LanguageLinks(const std::vector<std::string>& languages);

// DIR/index.html, the stylesheet and the script.
std::optional<std::string> WriteSiteRoot(SiteWriter& writer,
                                         const std::vector<std::string>& languages);

// One language's folder.
std::optional<std::string> WriteCatalogSite(SiteWriter& writer, const SiteCatalog& catalog,
                                            const std::vector<std::string>& languages);

// The stylesheet and the script, as the build embedded them from data/site.
extern const std::string_view kStyleSheet;
extern const std::string_view kScript;

}  // namespace site
