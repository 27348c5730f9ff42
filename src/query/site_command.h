// zelvo site DIR: the web catalog of the installation's library, one folder per language that
// has a catalog (or the one --lang names), gathered through the same readers as the other
// commands and written by the site's pages.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "query/library.h"
#include "site/site_model.h"

namespace query {

// The languages of the installation's catalogs (library/zelvo_XX.edf), English first, then
// the others in the order of their codes.
std::vector<std::string> CatalogLanguages(const std::string& programDir);

// The model of one opened library; an error line when its catalog cannot be read.
std::optional<std::string> GatherSiteCatalog(Library& library, site::SiteCatalog& catalog);

// Writes the site and prints one line saying what it wrote; the exit code.
int RunSite(const LibraryOptions& options, const std::string& dir, std::ostream& out,
            std::ostream& err);

}  // namespace query
