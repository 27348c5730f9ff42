#!/bin/bash
# The catalog on a real terminal, on a small installation of its own: the first tube after
# start, a tube by its name (F3) and by browsing (F2), paging the description and the pin-out,
# the menu and its hot keys, Escape out of every dialog back to the unchanged main screen, and
# Ctrl-Q back to the terminal as it was.
. "$(dirname "$0")/lib.sh"

stage=$(e2e_stage_copy)

# A catalog of four synthetic tubes in three categories. ZT0001 has 40 description lines and
# 35 pins (three pages of each); ZT0002 a 5-line description.
tube() {
  local name=$1 category=$2 function=$3 pins=$4 lines=$5 i
  printf 'CPNM %s\r\nCPCT %s\r\nCPDS %s\r\nCPPC B9A\r\nCPPN\r\n' "$name" "$category" "$function"
  for ((i = 1; i <= pins; i++)); do printf 'pin %s\r\n' "$i"; done
  printf 'END\r\nCPLD\r\n'
  for ((i = 1; i <= lines; i++)); do printf '%s line %s\r\n' "$name" "$i"; done
  printf 'END\r\n\r\n'
}
{
  printf 'RECS 4\r\nDSCR End-to-end test catalog\r\nCTGR\r\n'
  printf 'Test triodes\r\nTest pentodes\r\nTest rectifiers\r\nEND\r\n\r\n'
  tube ZT0001 1 "Long test tube" 35 40
  tube ZT0002 2 "Second test tube" 3 5
  tube ZT0003 2 "Third test tube" 17 19
  tube ZT0004 3 "Fourth test tube" 2 2
} > "$stage/library/zelvo_en.edf"

# The screen below the header line, whose clock keeps running.
body() { e2e_screen | sed 1d; }
body_is() { [ "$(body)" = "$1" ]; }

# The description and pin-out page indicators of the bottom frame row, as "d/D p/P".
indicators() { e2e_row 24 | grep -o '\[[0-9]/[0-9]\]' | tr -d '[]' | paste -sd ' '; }
indicators_are() { [ "$(indicators)" = "$1" ]; }
expect_indicators() { e2e_wait_until indicators_are "$1"; }
row_has() { e2e_row "$1" | grep -qF -- "$2"; }
wait_row_has() { e2e_wait_until row_has "$1" "$2"; }

# --- start: the first tube of the catalog on its first pages ---
e2e_start -- "$stage/bin/zelvocat"
e2e_wait_for "Long test tube"
clock_shown() { [[ $(e2e_row 1) =~ [0-9][0-9]:[0-9][0-9]:[0-9][0-9] ]]; }
e2e_wait_until clock_shown
row_has 3 ZT0001 || e2e_fail "the first tube's name is not on row 3"
row_has 5 "ZT0001 line 1" || e2e_fail "the description does not start on row 5"
row_has 7 " 1: pin 1" || e2e_fail "the pin-out does not start on row 7"
expect_indicators "1/3 1/3"

# --- paging: Down and Right, then back; the letters P and H page like Down and Up ---
e2e_keys Down
expect_indicators "2/3 1/3"
wait_row_has 5 "ZT0001 line 20"
e2e_keys Down
expect_indicators "3/3 1/3"
wait_row_has 5 "ZT0001 line 39"
# A further Down stays on the last page: the Right after it finds page 3 still selected.
e2e_keys Down Right
expect_indicators "3/3 2/3"
wait_row_has 7 "18: pin 18"
e2e_keys Right
expect_indicators "3/3 3/3"
wait_row_has 7 "35: pin 35"
e2e_keys Left
expect_indicators "3/3 2/3"
e2e_keys Home
expect_indicators "1/3 2/3"
e2e_keys End
expect_indicators "3/3 2/3"
e2e_keys Up
expect_indicators "2/3 2/3"
e2e_type H
expect_indicators "1/3 2/3"
e2e_type P
expect_indicators "2/3 2/3"
e2e_keys Up Left
expect_indicators "1/3 1/3"
wait_row_has 5 "ZT0001 line 1"

# --- F3 and a name in lower case ---
e2e_keys F3
e2e_wait_for " Search "
e2e_type zt0003
e2e_keys Enter
e2e_wait_for "Third test tube"
row_has 3 ZT0003 || e2e_fail "ZT0003 is not shown after F3"
expect_indicators "1/1 1/1"
e2e_wait_until clock_shown

# --- Escape in every dialog returns to the main screen unchanged ---
main=$(body)
back_to_main() {
  E2E_TIMEOUT=5 e2e_wait_until body_is "$main" ||
    e2e_fail "the main screen did not come back unchanged after $1"
}
escape_from() {
  local what=$1 shows=$2
  shift 2
  e2e_keys "$@"
  e2e_wait_for "$shows"
  e2e_keys Escape
  back_to_main "$what"
}
escape_from "help (F1)" "[ Close ]" F1
escape_from "the category menu (F2)" "Test pentodes" F2
escape_from "the type list (F2)" "ZT0004" F2 Down Down Enter
escape_from "the type dialog (F3)" " Search " F3
escape_from "the menu (F10)" "Package information" F10
escape_from "the menu (D)" "Package information" D
escape_from "the substitution prefixes" "M2" F10 u
escape_from "the substitution dialog" "Type substitution" F10 u Enter
escape_from "the package information" "Zelvo sample library" F10 p
escape_from "the help contents" "About Zelvo" F10 h
e2e_keys F3
e2e_wait_for " Search "
e2e_type zt00
e2e_keys Escape
back_to_main "the type dialog with a name typed"

# --- F2: a category and a type ---
e2e_keys F2
e2e_wait_for "Test pentodes"
e2e_keys Down Enter
wait_row_has 12 ZT0002
wait_row_has 13 ZT0003
e2e_keys Enter
e2e_wait_for "Second test tube"
row_has 3 ZT0002 || e2e_fail "ZT0002 is not shown after F2"

# --- F10 and a hot key: "y" opens the type dialog ---
e2e_keys F10
e2e_wait_for "Package information"
e2e_type y
e2e_wait_for " Search "
e2e_type zt0001
e2e_keys Enter
e2e_wait_for "Long test tube"
row_has 3 ZT0001 || e2e_fail "ZT0001 is not shown after the menu's type dialog"

# --- an unknown name is reported and the tube stays ---
e2e_keys F3
e2e_wait_for " Search "
e2e_type zz99
e2e_keys Enter
e2e_wait_for "No such component!"
e2e_keys Enter
e2e_wait_for "Long test tube"
e2e_expect_screen_lacks "No such component!"

# --- Ctrl-Q: exit 0 and the terminal as it was ---
e2e_keys C-q
e2e_expect_exit 0
e2e_expect_stty_restored
e2e_expect_eq "$(e2e_screen | tr -d ' \n')" "" "screen after quit"
e2e_expect_eq "$(e2e_pane_value cursor_flag)" 1 "cursor visible"
e2e_expect_eq "$(e2e_pane_value alternate_on)" 0 "alternate screen"
