// The program's environment, which every program it starts inherits.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The variable's value, or nothing when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);

// Sets (or, given nothing, removes) a variable for the lifetime of the object, so that a
// program started meanwhile sees it, and then puts the old state back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace platform
