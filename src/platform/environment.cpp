#include "platform/environment.h"

#include <cstdlib>
#include <utility>

namespace platform {
namespace {

void Put(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

std::optional<std::string> EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), old_(EnvironmentValue(name_)) {
  Put(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
  Put(name_, old_);
}

}  // namespace platform
