// The character set the terminal is driven in. LANG chooses the program's language (a code
// such as "de" is not a locale), so only LC_ALL and LC_CTYPE say what the terminal shows.
#pragma once

namespace platform {

// Sets the program's LC_CTYPE from lcAll or lcCtype (the values of LC_ALL and LC_CTYPE, either
// may be null). When they name no installed locale or only the plain C locale, C.UTF-8 is used
// if the system has it. Returns true when the character set is UTF-8; false means the terminal
// gets line-drawing symbols and ASCII stand-ins.
bool SelectCharacterSet(const char* lcAll, const char* lcCtype);

}  // namespace platform
