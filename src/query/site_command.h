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
#include "ubase/catalog_sockets.h"
#include "ubase/heater_model.h"

namespace query {

// The languages of the installation's catalogs (library/zelvo_XX.edf), English first, then
// the others in the order of their codes.
std::vector<std::string> CatalogLanguages(const std::string& programDir);

// What fits each socket of one catalog, kept while its pages are written.
struct SocketAdvice {
  ubase::CatalogSockets sockets;
  std::vector<std::size_t> firstRecords;        // by type: the index of its first record
  std::vector<std::vector<std::string>> named;  // by type: its first record's equivalents
  std::vector<ubase::Heater> heaters;           // by type: its first record's heater
};

// The model of one opened library; an error line when its catalog cannot be read. The
// catalog's fits source answers from advice, which must outlive it.
std::optional<std::string> GatherSiteCatalog(Library& library, site::SiteCatalog& catalog,
                                             SocketAdvice& advice);

// Writes the site and prints one line saying what it wrote; the exit code.
int RunSite(const LibraryOptions& options, const std::string& dir, std::ostream& out,
            std::ostream& err);

}  // namespace query
