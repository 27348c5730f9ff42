// zelvo-catalog-check CATALOG.edf [--base-dir DIR] [--utf8]
// Lists, with line numbers, what the program would cut, ignore or misread in a catalog file.
// Exit codes: 0 nothing found, 1 problems found, 2 usage error or unreadable file.
#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "catalog_check/catalog_checker.h"
#include "catalog_check/catalog_source.h"

namespace {

constexpr int kProblems = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: zelvo-catalog-check CATALOG.edf [--base-dir DIR] [--utf8]\n"
    "  --base-dir DIR  check that every record's base has a picture in DIR\n"
    "  --utf8          the file is a UTF-8 source (as under data/), not code page 437\n";

int Usage(const std::string& problem) {
  std::cerr << "zelvo-catalog-check: " << problem << "\n" << kUsageText;
  return kUsage;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Print(const std::string& path, const tools::Finding& finding) {
  std::cout << path;
  if (finding.line > 0) std::cout << ":" << finding.line;
  std::cout << (finding.severity == tools::Severity::kError ? ": error: " : ": warning: ")
            << finding.text << "\n";
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool utf8 = false;
  tools::CatalogCheckOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsageText;
      return 0;
    } else if (arg == "--utf8") {
      utf8 = true;
    } else if (arg == "--base-dir") {
      if (++i == argc) return Usage("--base-dir needs a directory");
      options.baseDir = argv[i];
    } else if (arg.substr(0, 11) == "--base-dir=") {
      options.baseDir = std::string(arg.substr(11));
    } else if (arg.substr(0, 1) == "-" && arg.size() > 1) {
      return Usage("unknown option " + std::string(arg));
    } else if (!path.empty()) {
      return Usage("one catalog file at a time");
    } else {
      path = arg;
    }
  }
  if (path.empty()) return Usage("no catalog file given");
  if (!options.baseDir.empty() && !IsDirectory(options.baseDir)) {
    return Usage("--base-dir " + options.baseDir + " is not a directory");
  }

  tools::CatalogSource source;
  std::string error;
  if (!tools::ReadCatalogSource(path, utf8, source, error)) {
    std::cerr << "zelvo-catalog-check: cannot read " << path << ": " << error << "\n";
    return kUsage;
  }
  tools::CatalogReport report = tools::CheckCatalog(source.lines, options);
  // What the line reader lost comes first on its line.
  report.findings.insert(report.findings.begin(), source.findings.begin(), source.findings.end());
  std::stable_sort(
      report.findings.begin(), report.findings.end(),
      [](const tools::Finding& a, const tools::Finding& b) { return a.line < b.line; });

  std::size_t errors = 0;
  for (const tools::Finding& finding : report.findings) {
    Print(path, finding);
    if (finding.severity == tools::Severity::kError) ++errors;
  }
  const std::size_t warnings = report.findings.size() - errors;
  std::cout << path << ": " << Count(report.records, "record", "records") << ", "
            << Count(report.categories, "category", "categories") << ": ";
  if (report.findings.empty()) {
    std::cout << "no problems found\n";
    return 0;
  }
  std::cout << Count(errors, "error", "errors") << ", " << Count(warnings, "warning", "warnings")
            << "\n";
  return kProblems;
}
