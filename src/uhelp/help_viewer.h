// Room uhelp: the help window and the package information. It may use platform, text, ufind,
// ucommon and usubst.
//
// The help window and the help contents. Help pages come from the help file of the current
// language, one section per page; the name "p" shows the package information file instead.
// Every call opens, reads and closes its file again.
#pragma once

#include <string>
#include <string_view>

#include "text/messages.h"
#include "ucommon/ui.h"

namespace uhelp {

// The line as tags are recognised in it: cut to 255, comment and leading blanks dropped unless
// the line starts with "#", then every blank removed.
std::string TagForm(std::string_view line);

// Shows help section `name` ("p": the package information) and waits for Enter or Escape.
void HelpWindow(ucommon::Ui& ui, const text::MessageTables& messages, std::string_view name);

// Writes the text of section `name` (or the package information) into the current window.
// False when the file cannot be opened.
bool WriteHelpText(ucommon::Ui& ui, std::string_view name);

// Lists the section titles in a menu and shows the chosen section.
void HelpContents(ucommon::Ui& ui, const text::MessageTables& messages);

}  // namespace uhelp
