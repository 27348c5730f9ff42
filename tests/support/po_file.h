// GNU gettext PO files in tests: writing small ones, compiling them with msgfmt, and reading
// the entries of the translation sources under data/language/.
#pragma once

#include <string>
#include <vector>

#include "support/mo_writer.h"
#include "support/temp_dir.h"

namespace testsupport {

// A PO file (header entry naming the charset first) with one entry per pair, quotes and
// backslashes escaped.
std::string PoText(const std::vector<MoEntry>& entries, const std::string& charset = "UTF-8");

// Compiles poText with msgfmt and the given options into dir; returns the catalog's path.
// Throws when msgfmt fails.
std::string CompileWithMsgfmt(const TempDir& dir, const std::string& poText,
                              const std::vector<std::string>& options = {});

struct PoEntry {
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
};

// The entries of a PO or POT file, header entry included (msgid ""). Knows msgid, msgstr,
// continuation lines, the fuzzy flag and the usual escapes; throws on a msgid without its
// msgstr and on anything else.
std::vector<PoEntry> ReadPoFile(const std::string& path);

}  // namespace testsupport
