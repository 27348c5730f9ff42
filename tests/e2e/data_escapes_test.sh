#!/bin/bash
# Terminal commands hidden in the data never reach the terminal: a base type that holds an
# escape sequence (here one that sets the window title) is printed by the picture viewer
# helper with "?" for each control character, and the catalog checker reports it without
# writing the sequence itself.
. "$(dirname "$0")/lib.sh"

stage=$(e2e_stage_copy)
catalog="$stage/library/zelvo_en.edf"
# The first record's base type becomes ESC ] 2 ; Z V BEL: "set the title to ZV".
sed -i '0,/^CPPC B9A/s//CPPC \x1b]2;ZV\x07/' "$catalog"
grep -qa $'^CPPC \x1b]2;ZV\x07' "$catalog" || e2e_fail "the catalog was not changed"

# --- the viewer helper on the first tube ---
e2e_start -e DISPLAY= -e WAYLAND_DISPLAY= -- "$stage/bin/zelvocat"
e2e_wait_for "F1 help  F2 choice"
title=$(e2e_pane_value pane_title)
[ "$title" != ZV ] || e2e_fail "the title is ZV before the viewer ran"
e2e_keys F4
e2e_wait_for "Press Enter to return."
e2e_expect_picture_line "$stage/library/base/?]2;ZV?.png"
e2e_expect_eq "$(e2e_pane_value pane_title)" "$title" "window title after the viewer"
e2e_keys Enter
e2e_wait_for "F1 help  F2 choice"
e2e_keys C-q
e2e_expect_exit 0
e2e_expect_terminal_restored "the viewer"

# --- the catalog checker names the control character and writes no escape itself ---
checker="${ZELVO_BUILD:?}/tools/zelvo-catalog-check"
code=0
"$checker" "$catalog" >"$E2E_TMP/findings" || code=$?
e2e_expect_eq "$code" 1 "exit code of the checker"
grep -q 'control character' "$E2E_TMP/findings" ||
  e2e_fail "the checker did not report the control character: $(cat "$E2E_TMP/findings")"
! grep -qa $'\x1b' "$E2E_TMP/findings" || e2e_fail "the checker's findings hold an ESC byte"

echo "data_escapes: ok"
