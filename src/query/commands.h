// The commands of zelvo over an opened library. Each writes its findings to `out` and its
// errors to `err` (one line each, beginning "zelvo: ") and returns the exit code.
#pragma once

#include <ostream>
#include <string>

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
int RunExport(const Library& library, ExportFormat format, std::ostream& out, std::ostream& err);

}  // namespace query
