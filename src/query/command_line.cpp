#include "query/command_line.h"

#include <array>

#include "platform/shown_text.h"

namespace query {
namespace {

struct CommandName {
  std::string_view name;
  Command command;
  bool takesArgument;
};

constexpr std::array<CommandName, 6> kCommands = {{
    {"find", Command::kFind, true},
    {"show", Command::kShow, true},
    {"subst", Command::kSubst, true},
    {"fits", Command::kFits, true},
    {"export", Command::kExport, false},
    {"site", Command::kSite, true},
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

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  Request request;
  const CommandName* command = nullptr;
  std::vector<std::string_view> words;
  std::optional<std::string_view> format;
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
  const std::size_t wanted = command->takesArgument ? 2 : 1;
  if (words.size() < wanted) {
    const char* what = command->command == Command::kFind   ? "a text"
                       : command->command == Command::kSite ? "a directory"
                                                            : "a type name";
    return Error(std::string(command->name) + " needs " + what);
  }
  if (words.size() > wanted) return Error("too many arguments: " + Quoted(words[wanted]));
  if (command->takesArgument) {
    if (words[1].empty()) {
      return Error(std::string(command->name) +
                   (command->command == Command::kSite ? ": the directory is empty"
                                                       : ": the text is empty"));
    }
    request.argument = std::string(words[1]);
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
  out << "Usage: zelvo [--lang XX] COMMAND [ARGUMENT]\n"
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
         "                     side: one line each, the type and the type that can\n"
         "                     replace it\n"
         "  fits NAME          the types that fit the socket of NAME, ranked as F6\n"
         "                     ranks them: name, same, other heater or differs, heater\n"
         "                     and notes (tabs)\n"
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
         "library.\n";
}

}  // namespace query
