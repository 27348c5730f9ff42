// Leaving the catalog for an interactive shell; typing exit comes back to the same screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ucatalog/catalog.h"
#include "ucommon/ui.h"

namespace ucatalog {

// How the shell is started: the program, its arguments (the first is its own name) and the
// prompt it is given, which shows the current directory followed by ">>".
struct ShellCommand {
  std::string program;
  std::vector<std::string> args;
  std::string prompt;
};

// The shell named by COMSPEC, else by SHELL, else /bin/sh (an empty variable counts as not set),
// started interactive. Bash is started without its start-up files and zsh without its rc files,
// so that no rc file replaces the prompt; every other shell gets "-i" and PS1.
ShellCommand ChooseShell();

// Clears the screen grey on black, writes the hint on the first row, shows the cursor and runs
// the shell with PS1 set to its prompt until it ends; hides the cursor again. Returns 0 when the
// shell was started, whatever it returned, else the errno of the failed start.
int RunDosShell(ucommon::Ui& ui, std::string_view hint);

// The shell as the main menu runs it: with the hint "Type 'exit' to return program.", and when
// the shell cannot be started, "Cannot run DOS shell!" below the hint until a key is pressed.
void RunShellFromMenu(Catalog& catalog);

}  // namespace ucatalog
