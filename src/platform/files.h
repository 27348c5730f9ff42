// The file system as the program needs it: data files found without regard to letter case,
// regular files opened without ever blocking, and a rename that never replaces a file.
#pragma once

#include <string>

namespace platform {

// The path with each component that does not exist as written replaced by a directory entry
// that matches it without regard to letter case. Components that match nothing stay as they are.
std::string ResolveCase(const std::string& path);

// Opens a regular file for reading (found without regard to letter case), close-on-exec.
// Returns the descriptor, or -1 when the path names no regular file or cannot be opened.
int OpenRegularFile(const std::string& path);

// True when a regular file of exactly this name exists (directories do not count).
bool RegularFileExists(const std::string& path);

// The full path of the running program file.
std::string ExecutablePath();

}  // namespace platform
