// The substitution search: pick a designation prefix, type the rest of a type, and see after
// every key which table entries contain it, each with its substitute.
#pragma once

#include "startup/messages.h"
#include "ucommon/ui.h"
#include "usubst/substitution_table.h"

namespace usubst {

// Runs until Escape; leaves its drawing on the screen for the caller to repaint.
void SubstitutionDialog(ucommon::Ui& ui, const startup::MessageTables& messages,
                        const SubstitutionTable& table);

}  // namespace usubst
