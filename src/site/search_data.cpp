#include "site/search_data.h"

#include <nlohmann/json.hpp>

#include "site/html_text.h"
#include "site/page_names.h"

namespace site {

std::string SearchDataJson(const CatalogPages& pages) {
  nlohmann::ordered_json types = nlohmann::ordered_json::array();
  for (const SiteType& type : pages.catalog.types) {
    const std::string name = Utf8Text(type.name);
    std::string key = Utf8Text(type.key);
    std::string stem = Utf8Text(type.stem);
    if (stem == key) stem.clear();
    if (key == name) key.clear();
    types.push_back({name, std::string(kTypesFolder) + "/" + TypePageName(type.name),
                     Utf8Text(type.records.front().function), key, stem});
  }
  nlohmann::ordered_json aliases = nlohmann::ordered_json::array();
  for (const SiteAlias& alias : pages.catalog.aliases) {
    nlohmann::ordered_json indexes = nlohmann::ordered_json::array();
    for (const std::string& name : alias.names) {
      const long index = pages.TypeIndex(name);
      if (index >= 0) indexes.push_back(index);
    }
    if (!indexes.empty()) aliases.push_back({Utf8Text(alias.key), indexes});
  }
  const nlohmann::ordered_json document = {
      {"types", types}, {"aliases", aliases}, {"suffixes", pages.catalog.stemSuffixes}};
  // The document is a script file of its own, never inside a page, so no text in it can close
  // an element; a JSON document is a valid script expression.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SearchDataScript(const CatalogPages& pages) {
  return "window.zelvoSearchData = " + SearchDataJson(pages) + ";\n";
}

}  // namespace site
