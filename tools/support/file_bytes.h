// Reading a whole input file of a tool into memory.
#pragma once

#include <string>

namespace tools {

// The bytes of a regular file. False, with the reason in error, when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

}  // namespace tools
