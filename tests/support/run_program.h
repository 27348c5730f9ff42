// Running a program built alongside the tests (the maintainer tools) and collecting what it
// printed and how it ended.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
  int exitCode = -1;  // -1 when it did not end normally
  std::string out;
  std::string err;
};

// Runs the program with these arguments, its standard input empty, and waits for it.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace testsupport
