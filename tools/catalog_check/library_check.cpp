#include "catalog_check/library_check.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "catalog_check/catalog_source.h"
#include "catalog_check/language_check.h"
#include "catalog_check/advice_check.h"
#include "catalog_check/subst_check.h"
#include "platform/files.h"
#include "text/text_line.h"
#include "subst/subst_source.h"
#include "support/file_bytes.h"

namespace tools {
namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void SortByLine(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), text::LowerAscii);
  return text;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), text::UpperAscii);
  return text;
}

// The language code of a catalog named zelvo_XX.edf (in any letter case), "" for another name.
std::string LanguageOfFile(const std::string& path) {
  const std::string name = Lower(std::filesystem::path(path).filename().string());
  if (name.size() != 12 || name.compare(0, 6, "zelvo_") != 0 || name.compare(8, 4, ".edf") != 0) {
    return "";
  }
  return name.substr(6, 2);
}

struct CatalogFile {
  std::string language;  // the two letters, lower case
  std::string name;      // the file name as the folder holds it
};

// The catalogs of the folder: zelvo_XX.edf in any letter case, one for each language code.
bool FindCatalogs(const std::string& dir, std::vector<CatalogFile>& catalogs, std::string& error) {
  std::error_code failure;
  std::filesystem::directory_iterator entries(dir, failure);
  if (failure) {
    error = failure.message();
    return false;
  }
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::string lower = Lower(name);
    if (lower.size() != 12 || lower.compare(0, 6, "zelvo_") != 0 ||
        lower.compare(8, 4, ".edf") != 0) {
      continue;
    }
    std::error_code notFile;
    if (!entry.is_regular_file(notFile)) continue;
    catalogs.push_back({lower.substr(6, 2), name});
  }
  std::sort(catalogs.begin(), catalogs.end(), [](const CatalogFile& a, const CatalogFile& b) {
    return a.language != b.language ? a.language < b.language : a.name < b.name;
  });
  // The program opens one file for a language code, whatever the letter case.
  catalogs.erase(std::unique(catalogs.begin(), catalogs.end(),
                             [](const CatalogFile& a, const CatalogFile& b) {
                               return a.language == b.language;
                             }),
                 catalogs.end());
  const auto english = std::find_if(catalogs.begin(), catalogs.end(),
                                    [](const CatalogFile& c) { return c.language == "en"; });
  if (english != catalogs.end()) std::rotate(catalogs.begin(), english, english + 1);
  return true;
}

}  // namespace

bool CheckCatalogFile(const std::string& path, bool utf8, const CatalogCheckOptions& options,
                      FileReport& report, std::vector<RecordContent>* texts, std::string& error) {
  CatalogSource source;
  if (!ReadCatalogSource(path, utf8, source, error)) return false;
  CatalogCheckOptions own = options;
  if (own.language.empty()) own.language = LanguageOfFile(path);
  CatalogReport catalog = CheckCatalog(source.lines, own);
  report.path = path;
  // What the line reader lost comes first on its line.
  report.findings = std::move(source.findings);
  report.findings.insert(report.findings.end(), catalog.findings.begin(), catalog.findings.end());
  SortByLine(report.findings);
  report.counts = Count(catalog.records, "record", "records") + ", " +
                  Count(catalog.categories, "category", "categories");
  if (texts != nullptr) *texts = std::move(catalog.texts);
  return true;
}

bool CheckLibrary(const std::string& dir, bool utf8, CatalogCheckOptions options,
                  LibraryReport& report, std::string& error) {
  std::vector<CatalogFile> catalogs;
  if (!FindCatalogs(dir, catalogs, error)) return false;
  if (catalogs.empty()) {
    error = "the folder holds no catalog (zelvo_XX.edf)";
    return false;
  }
  if (options.baseDir.empty()) {
    const std::string base = platform::ResolveCase(dir + "/base");
    std::error_code notThere;
    if (std::filesystem::is_directory(base, notThere)) {
      options.baseDir = base;
    } else {
      report.files.push_back(
          {base,
           {{0, Severity::kError,
             "the library has no folder of base pictures: F4 shows no picture; the pictures "
             "are not checked"}},
           ""});
    }
  }

  std::vector<std::vector<RecordContent>> texts(catalogs.size());
  for (std::size_t i = 0; i < catalogs.size(); ++i) {
    FileReport file;
    const std::string path = dir + "/" + catalogs[i].name;
    options.language = catalogs[i].language;
    if (!CheckCatalogFile(path, utf8, options, file, &texts[i], error)) {
      error = "cannot read " + path + ": " + error;
      return false;
    }
    report.files.push_back(std::move(file));
  }
  report.catalogs = catalogs.size();
  const std::size_t first = report.files.size() - catalogs.size();
  for (std::size_t i = 1; i < catalogs.size(); ++i) {
    CompareLanguages({catalogs[0].name, &texts[0], &report.files[first].findings},
                     {catalogs[i].name, &texts[i], &report.files[first + i].findings});
  }
  for (FileReport& file : report.files) SortByLine(file.findings);

  const std::string substPath = platform::ResolveCase(dir + "/subst.txt");
  if (!platform::RegularFileExists(substPath)) return true;
  std::string bytes;
  if (!ReadFileBytes(substPath, bytes, error)) {
    error = "cannot read " + substPath + ": " + error;
    return false;
  }
  std::set<std::string> names;
  for (const std::vector<RecordContent>& catalog : texts) {
    for (const RecordContent& record : catalog) names.insert(Upper(record.name));
  }
  const ParsedSubstSource source = ParseSubstSource(bytes);
  FileReport subst;
  subst.path = substPath;
  subst.findings = CheckSubstPairs(source, names);
  // The heaters as the reference catalog gives them; every language holds the same ones.
  for (Finding& finding : CheckDirectPairHeaters(source, texts.front())) {
    subst.findings.push_back(std::move(finding));
  }
  SortByLine(subst.findings);
  subst.counts = Count(source.pairs.size(), "pair", "pairs");
  report.files.push_back(std::move(subst));
  report.substChecked = true;
  return true;
}

}  // namespace tools
