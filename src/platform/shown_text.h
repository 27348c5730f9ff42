// Text from outside (a path, a configuration value, a command-line argument, a library's
// message) as it may be written to a terminal or into an error line: valid UTF-8 stays as it
// is, and every control character (C0, DEL and C1, a line end among them) and every byte that
// is not part of valid UTF-8 becomes "?". So no such text can steer a terminal (an 8-bit one
// obeys 0x9B as ESC [) or split one error line in two.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string ShownText(std::string_view text);

}  // namespace platform
