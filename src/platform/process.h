// Starting an outside program (picture viewer, shell, print spooler) directly, without a shell:
// every argument reaches the program as it is, whatever characters it holds.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs the program with the arguments (args[0] is the program's own name as it sees it; an
// empty list passes path) and waits until it ends. A path with a "/" is used as it is; a bare
// name is looked up in PATH. The child starts with default signal dispositions, an empty signal
// mask and only stdin, stdout and stderr open; SIGINT and SIGQUIT are ignored here while it
// runs. Returns 0 when the program was started, whatever its exit status, and otherwise the
// errno of the failed start (ENOENT, EACCES, ENOEXEC, ...).
int RunProgram(const std::string& path, const std::vector<std::string>& args);

}  // namespace platform
