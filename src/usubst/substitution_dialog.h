// The substitution search: pick a designation prefix, type the rest of a type, and see after
// every key which table entries contain it, each with its substitute.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/messages.h"
#include "ucommon/ui.h"
#include "usubst/substitution_marks.h"
#include "usubst/substitution_table.h"

namespace usubst {

// Runs until Escape; leaves its drawing on the screen for the caller to repaint. The prefix
// menu offers CV, M2 and VT, and "All", whose prefix is empty, so the typed text alone is
// looked for in the designations.
void SubstitutionDialog(ucommon::Ui& ui, const text::MessageTables& messages,
                        const SubstitutionTable& table);

// The substitutes of one type (F5): the search under "All" with the type's name already typed,
// and a selection bar on the result lines, the first one selected. Direct substitutes come
// first, then unmarked ones, then near ones, each in table order; a line ends in "=" for a
// direct pair and in "\xF7" (approximately equal) for a near one, and the selected pair's note
// stands in the rows below the dialog. Up and Down move the bar (the list scrolls through
// every match); typing and Backspace search again. Enter returns the selected line's
// substitute, Escape returns nothing. Leaves its drawing for the caller.
std::optional<std::string> SubstitutesDialog(ucommon::Ui& ui,
                                             const text::MessageTables& messages,
                                             const SubstitutionTable& table,
                                             const SubstitutionMarks& marks,
                                             std::string_view typeName);

// The mark at the end of a result line: "=", "\xF7" or a blank.
char PairKindMark(PairKind kind);

}  // namespace usubst
