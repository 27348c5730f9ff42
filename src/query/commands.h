// The commands of zelvo over an opened library. Each writes its findings to `out` and its
// errors to `err` (one line each, beginning "zelvo: ") and returns the exit code.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "query/command_line.h"
#include "query/library.h"

namespace query {

constexpr int kFound = 0;
constexpr int kNothingFound = 1;
constexpr int kFailed = 2;

void WriteError(std::ostream& err, const std::string& text);

int RunFind(Library& library, std::u32string_view text, std::ostream& out, std::ostream& err);
int RunShow(Library& library, std::u32string_view name, std::ostream& out, std::ostream& err);
int RunSubst(Library& library, std::u32string_view name, std::ostream& out, std::ostream& err);
int RunFits(Library& library, std::u32string_view name, std::ostream& out, std::ostream& err);
// The heaters of the named types wired as asked: 0 when the string works, 1 when it does not
// or a name is no type of the catalog.
int RunHeaters(Library& library, const std::vector<std::u32string>& names, HeaterWiring wiring,
               std::optional<long> supplyMillivolts, std::ostream& out, std::ostream& err);
int RunExport(const Library& library, ExportFormat format, std::ostream& out, std::ostream& err);

}  // namespace query
