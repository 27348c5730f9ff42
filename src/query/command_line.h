// The command line of zelvo: one command with its argument (heaters: its type names), and the
// options --lang, --format, --series, --parallel, --supply, --help and --version anywhere among
// them ("--" ends the options).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace query {

enum class Command { kHelp, kVersion, kFind, kShow, kSubst, kFits, kHeaters, kExport, kSite };
enum class ExportFormat { kJson, kCsv };
enum class HeaterWiring { kSeries, kParallel };

// The supply of a heater string is at most this, so that no sum can overflow.
constexpr long kMaxSupplyMillivolts = 1000 * 1000;

struct Request {
  Command command = Command::kHelp;
  std::string argument;  // the text or type name of find, show, subst and fits; site's DIR
  std::vector<std::string> names;  // the type names of heaters, in the order given
  ExportFormat format = ExportFormat::kJson;
  HeaterWiring wiring = HeaterWiring::kSeries;
  std::optional<long> supplyMillivolts;  // --supply of heaters
  // The catalog's language code from --lang; without it the configuration and LANG decide.
  std::optional<std::string> language;
};

struct ParsedCommandLine {
  std::optional<Request> request;
  std::string error;  // one line, without the program's name, when request is empty
};

// The arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

void WriteUsage(std::ostream& out);

}  // namespace query
