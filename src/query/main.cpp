// Room query: the companion program zelvo. Its command line, commands, records, export, heater
// strings and the site command; its main.cpp wires like startup's. It may use every room.
//
// zelvo, the tube catalog on the command line: looks up the installation it belongs to
// through the same readers as the full-screen program, and prints UTF-8 with LF line ends.
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/character_set.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/standard_streams.h"
#include "query/command_line.h"
#include "query/commands.h"
#include "query/library.h"
#include "query/site_command.h"
#include "query/text.h"
#include "startup/build_time.h"
#include "startup/command_line.h"
#include "startup/configuration.h"

namespace {

using query::Command;
using query::kFailed;

query::LibraryOptions Options(const query::Request& request) {
  // find reads each record's function text in the same walk as the type list.
  return {startup::FindProgramDir(platform::ExecutablePath()), request.language,
          platform::EnvironmentValue("LANG"),
          startup::UserSettingsDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
          request.command == Command::kFind};
}

int RunCommand(const query::Request& request, std::ostream& out, std::ostream& err) {
  // A directory is a path, not text to compare: it is used as given.
  if (request.command == Command::kSite) return query::RunSite(Options(request), request.argument, out, err);
  // The argument is compared with catalog text, so it is decoded in the terminal's character
  // set, chosen as the full-screen program chooses it.
  platform::SelectCharacterSet(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"));
  const std::optional<std::u32string> argument = query::DecodeArgument(request.argument);
  if (!argument) {
    query::WriteError(err, "the argument is not text in the terminal's character set");
    return kFailed;
  }

  std::vector<std::u32string> names;
  for (const std::string& name : request.names) {
    std::optional<std::u32string> decoded = query::DecodeArgument(name);
    if (!decoded) {
      query::WriteError(err, "the argument is not text in the terminal's character set");
      return kFailed;
    }
    names.push_back(std::move(*decoded));
  }

  query::Library library;
  if (const std::optional<std::string> error = query::OpenLibrary(Options(request), library)) {
    query::WriteError(err, *error);
    return kFailed;
  }
  switch (request.command) {
    case Command::kFind:
      return query::RunFind(library, *argument, out, err);
    case Command::kShow:
      return query::RunShow(library, *argument, out, err);
    case Command::kSubst:
      return query::RunSubst(library, *argument, out, err);
    case Command::kFits:
      return query::RunFits(library, *argument, out, err);
    case Command::kHeaters:
      return query::RunHeaters(library, names, request.wiring, request.supplyMillivolts, out, err);
    case Command::kExport:
      return query::RunExport(library, request.format, out, err);
    case Command::kHelp:
    case Command::kVersion:
    case Command::kSite:
      break;
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  platform::LetWritesFailAtTheFileSizeLimit();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const query::ParsedCommandLine parsed = query::ParseCommandLine(arguments);
  int exitCode = kFailed;
  if (!parsed.request) {
    query::WriteError(std::cerr, parsed.error);
  } else if (parsed.request->command == Command::kHelp) {
    query::WriteUsage(std::cout);
    exitCode = 0;
  } else if (parsed.request->command == Command::kVersion) {
    startup::WriteVersion(std::cout, startup::ThisBuild());
    exitCode = 0;
  } else {
    exitCode = RunCommand(*parsed.request, std::cout, std::cerr);
  }
  std::cout.flush();
  if (!std::cout) {
    query::WriteError(std::cerr, "cannot write the output");
    return kFailed;
  }
  return exitCode;
}
