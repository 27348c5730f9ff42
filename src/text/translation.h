// Loading the message translation at start-up: every message whose default text a GNU gettext
// MO catalog translates takes the translation as its current text.
#pragma once

#include <string>

#include "text/messages.h"
#include "text/mo_catalog.h"

namespace text {

// Translates the messages from the catalog file at path. Silent: a missing, foreign or damaged
// file leaves the texts it could not translate in English.
void TranslateMessages(MessageTables& tables, const std::string& path);

// The same over a catalog already read. Messages are looked up in table order; a lookup that
// finds the catalog damaged ends the translation, keeping what was translated before it.
void TranslateMessages(MessageTables& tables, const MoCatalog& catalog);

}  // namespace text
