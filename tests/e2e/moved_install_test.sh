#!/bin/bash
# An installed tree can be moved: `cmake --install` writes no path into it (its links are
# relative and the configuration names the viewer helper by its bare name), so after a move,
# also to a path with blanks, the program started through PREFIX/bin still finds its files and
# F4 still starts the tree's own viewer helper, which draws the picture.
. "$(dirname "$0")/lib.sh"

first="$E2E_TMP/first place"
cmake --install "${ZELVO_BUILD:?}" --prefix "$first" >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

# The layout: the tree under lib/zelvo, the program linked from bin.
for f in lib/zelvo/bin/zelvocat lib/zelvo/bin/zelvo-view lib/zelvo/bin/zelvo-view-term \
  lib/zelvo/config/zelvocat.cfg \
  lib/zelvo/palette/default.pal lib/zelvo/library/zelvo_en.edf lib/zelvo/help/zelvo_en.hlp; do
  [ -f "$first/$f" ] || e2e_fail "the installation lacks $f"
done
e2e_expect_eq "$(readlink "$first/bin/zelvocat")" "../lib/zelvo/bin/zelvocat" "the program's link"
[ ! -e "$first/config" ] && [ ! -e "$first/library" ] ||
  e2e_fail "config/ or library/ lie straight under the prefix"
# Nothing in the tree names the place it was installed to.
! grep -rqF -- "$first" "$first" || e2e_fail "the tree names its prefix: $(grep -rlF -- "$first" "$first")"

moved="$E2E_TMP/moved here/with blanks"
mkdir -p "$(dirname "$moved")"
mv "$first" "$moved"

e2e_start -e DISPLAY= -e WAYLAND_DISPLAY= -e "PATH=/usr/bin:/bin" -- "$moved/bin/zelvocat"
e2e_wait_for "F1 help  F2 choice"
e2e_keys F4
e2e_wait_for "Press Enter to return."
# The helper names the moved tree's picture, then draws it: here with the tree's own renderer,
# in half blocks.
e2e_expect_picture_line "$moved/lib/zelvo/library/base/b9a.png"
e2e_screen | grep -q '[▀▄]' || e2e_fail "no picture was drawn"
e2e_keys Enter
e2e_wait_for "F1 help  F2 choice"
e2e_keys C-q
e2e_expect_exit 0
e2e_expect_terminal_restored "the moved installation"

echo "moved_install: ok"
