#include "query/command_line.h"

#include <array>

#include "platform/shown_text.h"

namespace query {
namespace {

struct CommandName {
  std::string_view name;
  Command command;
  std::size_t arguments;  // how many words follow the command; kSeveral: one or more
};

constexpr std::size_t kSeveral = 1000;

constexpr std::array<CommandName, 7> kCommands = {{
    {"find", Command::kFind, 1},
    {"show", Command::kShow, 1},
    {"subst", Command::kSubst, 1},
    {"fits", Command::kFits, 1},
    {"heaters", Command::kHeaters, kSeveral},
    {"export", Command::kExport, 0},
    {"site", Command::kSite, 1},
}};

const CommandName* FindCommand(std::string_view name) {
  for (const CommandName& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// A language code goes into file names, so only letters are let through.
bool IsLanguageCode(std::string_view code) {
  if (code.size() != 2) return false;
  for (char c : code) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

ParsedCommandLine Error(std::string text) {
  return {std::nullopt, std::move(text) + "; see zelvo --help"};
}

// "--name=value" or "--name value"; nothing when the argument is not that option.
struct OptionValue {
  bool matched = false;
  std::optional<std::string_view> value;
};

OptionValue TakeOption(std::string_view name, const std::vector<std::string_view>& arguments,
                       std::size_t& i) {
  const std::string_view argument = arguments[i];
  if (argument == name) {
    if (i + 1 >= arguments.size()) return {true, std::nullopt};
    return {true, arguments[++i]};
  }
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    return {true, argument.substr(name.size() + 1)};
  }
  return {};
}

// The argument for the error line: control bytes (a line break among them) and bytes that
// are not UTF-8 become "?", so the error stays one line and cannot steer the terminal.
std::string Quoted(std::string_view text) {
  return "\"" + platform::ShownText(text) + "\"";
}

// A voltage in volts, "230", "117.5" or "117,5" (up to three decimals), in millivolts; nothing
// when the text is not one or is 0 or more than the largest supply.
std::optional<long> SupplyMillivolts(std::string_view text) {
  long millivolts = 0;
  std::size_t i = 0;
  std::size_t wholeDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
    millivolts = millivolts * 10 + (text[i] - '0') * 1000;
    if (millivolts > kMaxSupplyMillivolts) return std::nullopt;
  }
  if (wholeDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    long scale = 100;
    std::size_t decimals = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++decimals) {
      if (scale == 0) return std::nullopt;
      millivolts += (text[i] - '0') * scale;
      scale /= 10;
    }
    if (decimals == 0) return std::nullopt;
  }
  if (i != text.size() || millivolts == 0 || millivolts > kMaxSupplyMillivolts) {
    return std::nullopt;
  }
  return millivolts;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  Request request;
  const CommandName* command = nullptr;
  std::vector<std::string_view> words;
  std::optional<std::string_view> format;
  std::optional<std::string_view> heaterOption;  // the first of --series, --parallel, --supply
  bool series = false;
  bool parallel = false;
  bool help = false;
  bool version = false;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      words.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "-v" || argument == "--version") {
      version = true;
    } else if (const OptionValue lang = TakeOption("--lang", arguments, i); lang.matched) {
      if (!lang.value) return Error("--lang needs a language code");
      if (!IsLanguageCode(*lang.value)) {
        return Error("--lang " + Quoted(*lang.value) + ": a language code is two letters");
      }
      request.language = std::string(*lang.value);
    } else if (const OptionValue f = TakeOption("--format", arguments, i); f.matched) {
      if (!f.value) return Error("--format needs json or csv");
      format = *f.value;
    } else if (argument == "--series" || argument == "--parallel") {
      (argument == "--series" ? series : parallel) = true;
      if (series && parallel) return Error("--series and --parallel exclude each other");
      request.wiring = series ? HeaterWiring::kSeries : HeaterWiring::kParallel;
      if (!heaterOption) heaterOption = argument;
    } else if (const OptionValue supply = TakeOption("--supply", arguments, i); supply.matched) {
      if (!supply.value) return Error("--supply needs a voltage");
      request.supplyMillivolts = SupplyMillivolts(*supply.value);
      if (!request.supplyMillivolts) {
        return Error("--supply " + Quoted(*supply.value) +
                     ": the supply is a voltage in volts, above 0 and up to 1000");
      }
      if (!heaterOption) heaterOption = "--supply";
    } else {
      return Error("unknown option " + Quoted(argument));
    }
  }

  if (help) {
    request.command = Command::kHelp;
    return {request, ""};
  }
  if (version) {
    request.command = Command::kVersion;
    return {request, ""};
  }
  if (words.empty()) return Error("no command given");
  command = FindCommand(words[0]);
  if (command == nullptr) return Error("unknown command " + Quoted(words[0]));
  request.command = command->command;
  if (words.size() < 2 && command->arguments > 0) {
    const char* what = command->command == Command::kFind   ? "a text"
                       : command->command == Command::kSite ? "a directory"
                                                            : "a type name";
    return Error(std::string(command->name) + " needs " + what);
  }
  if (command->arguments != kSeveral && words.size() > command->arguments + 1) {
    return Error("too many arguments: " + Quoted(words[command->arguments + 1]));
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i].empty()) {
      return Error(std::string(command->name) + (command->command == Command::kSite
                                                     ? ": the directory is empty"
                                                     : ": the text is empty"));
    }
  }
  if (command->arguments == 1) request.argument = std::string(words[1]);
  if (command->arguments == kSeveral) request.names.assign(words.begin() + 1, words.end());

  if (heaterOption && request.command != Command::kHeaters) {
    return Error(std::string(*heaterOption) + " belongs to heaters");
  }

  if (format) {
    if (request.command != Command::kExport) return Error("--format belongs to export");
    if (*format == "json") {
      request.format = ExportFormat::kJson;
    } else if (*format == "csv") {
      request.format = ExportFormat::kCsv;
    } else {
      return Error("--format " + Quoted(*format) + ": the formats are json and csv");
    }
  }
  return {request, ""};
}

void WriteUsage(std::ostream& out) {
  // Within 79 columns, so that no line wraps in an 80-column terminal.
  out << "Usage: zelvo [--lang XX] COMMAND [ARGUMENT...]\n"
         "\n"
         "Looks up the tube catalog of the installation zelvo belongs to.\n"
         "\n"
         "commands:\n"
         "  find TEXT          the types whose name begins with or contains TEXT, then\n"
         "                     those whose function contains it (letter case ignored),\n"
         "                     then those the substitution table gives for a type only\n"
         "                     it knows: one line each, name, category and function\n"
         "                     (tabs)\n"
         "  show NAME          the page of every record of the type NAME, as Ctrl-S\n"
         "                     saves it\n"
         "  subst NAME         the substitution pairs in which NAME stands on either\n"
         "                     side, direct ones first: one line each, the type, the\n"
         "                     type that can replace it, direct or near, and the\n"
         "                     table's note (tabs)\n"
         "  fits NAME          the types that fit the socket of NAME, ranked as F6\n"
         "                     ranks them: name, same, other heater or differs, heater\n"
         "                     and notes (tabs)\n"
         "  heaters [--series|--parallel] [--supply VOLTS] NAME...\n"
         "                     the heaters of a set: one line per tube with the heater\n"
         "                     connection used (tabs), then the string's voltage and\n"
         "                     current; series (the default) adds the voltages at one\n"
         "                     current, parallel the currents at one voltage; with\n"
         "                     --supply (RMS), the dropper resistor, its power and the\n"
         "                     rating to choose\n"
         "  export --format json|csv\n"
         "                     every record of the catalog (json when --format is not\n"
         "                     given)\n"
         "  site DIR           the library as a static web catalog in DIR, one folder\n"
         "                     per language (only XX with --lang); DIR must be new,\n"
         "                     empty or a site written before, which is brought up to\n"
         "                     date\n"
         "\n"
         "options:\n"
         "  --lang XX          the catalog of language XX (default: LN= of the\n"
         "                     configuration, else LANG)\n"
         "  -h, --help         show this help\n"
         "  -v, --version      show version and build information\n"
         "\n"
         "A NAME is found as F3 finds it: letter case, blanks and hyphens do not count\n"
         "(6L6-GC is 6L6GC), and of two names of one tube (ECC83/12AX7) the first the\n"
         "catalog holds is taken; stderr says which type is shown when it is not the\n"
         "NAME as written.\n"
         "\n"
         "Exit codes: 0 found, 1 nothing found, 2 a bad command line or an unreadable\n"
         "library; heaters: 0 the string works, 1 it does not or a type is unknown.\n";
}

}  // namespace query
