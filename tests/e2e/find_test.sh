#!/bin/bash
# Finding what the sample library holds: F3 loads a name written otherwise (a hyphen, a zero
# for the O of a regulator) at once, shows the table's pairs of a type only the table knows and
# offers the similar types of any other name the catalog lacks; the substitution search has the
# prefix All, and F5 (or "?") lists the substitutes of
# the tube on screen with a selectable result line. The cases are chosen so that they stay
# true when the library grows: they name the catalog and the substitution table only where
# the test reads them first.
. "$(dirname "$0")/lib.sh"

catalog="$ZELVO_STAGE/library/zelvo_en.edf"
# Whether the catalog holds a record of the type (the staged file has CR LF line ends).
in_catalog() { grep -qaE "^CPNM +$1[[:space:]]*\$" "$catalog"; }

# The type name on the data page (row 3, between the first two frame lines).
shown_type() { e2e_row 3 | awk -F'│' '{gsub(/ /, "", $2); print $2}'; }

# Waits until the data page shows the type, taking the first record offered when the name
# has several ("More results").
expect_loaded() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(shown_type)" = "$1" ] && ! e2e_screen | grep -qF "More results"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the data page never showed $1"
    if e2e_screen | grep -qF "[ Load ]"; then
      e2e_keys Enter
      e2e_wait_until eval '! e2e_screen | grep -qF "Result: 1/"'
    fi
    sleep 0.05
  done
}

# A row of the similar-types list (at column 40, row 11): "│ NAME   ...   │".
list_has() { e2e_screen | sed -n 12,21p | grep -qE -- "│ $1 +│"; }

# Types a name into the F3 dialog.
find_type() {
  e2e_keys F3
  e2e_wait_for "Type:"
  e2e_type "$1"
  e2e_keys Enter
}

e2e_start -- "$ZELVO_STAGE/bin/zelvocat"
e2e_wait_for " F1 help  F2 choice"

# --- F3: names that begin with the typed text, in order; Enter loads the chosen one --------
in_catalog ECC8 && e2e_fail "the catalog holds ECC8; pick another prefix"
find_type ecc8
e2e_wait_for "─ Similar types ─"
e2e_expect_screen_has "Home End PgUp PgDn Arrows move  Enter load  Escape back"
# Shorter names first, then in character order: ECC81 on the first row, ECC88 among them.
e2e_row 12 | grep -qE "│ ECC81 +│" || e2e_fail "ECC81 is not the first similar type"
list_has ECC88 || e2e_fail "ECC88 is not among the similar types of ECC8"
e2e_keys Enter
expect_loaded ECC81

# --- F3: a type only the table knows shows its pairs; Escape goes back, Enter loads ----------
in_catalog N709 && e2e_fail "the catalog holds N709; pick another name"
grep -qE '^N709[[:space:]]+EL84' "$ZELVO_SOURCE/data/library/subst.txt" ||
  e2e_fail "the substitution table lost the pair N709 EL84"
find_type n709
e2e_wait_for "Up Down select  Enter load"
e2e_expect_screen_lacks "Similar types"
# The pairs come as F5 shows them: each line ends in its mark, = for a direct pair.
e2e_wait_until eval 'e2e_screen | grep -qE "│  N709 +EL84 += +│"'
e2e_keys Escape
e2e_wait_until eval '! e2e_screen | grep -qF "Type substitution"'
e2e_wait_for " F1 help  F2 choice"
e2e_expect_eq "$(shown_type)" ECC81 "the type after Escape in the pairs"
# The table writes VT-231; typed without the hyphen it is the same type.
in_catalog VT-231 && e2e_fail "the catalog holds VT-231; pick another name"
grep -qE '^VT-231[[:space:]]+6SN7GT' "$ZELVO_SOURCE/data/library/subst.txt" ||
  e2e_fail "the substitution table lost the pair VT-231 6SN7GT"
find_type vt231
e2e_wait_until eval 'e2e_screen | grep -qE "│  VT-231 +6SN7GT += +│"'
e2e_row 7 | grep -qE "│ VT-231 +│" || e2e_fail "the field does not hold the table's VT-231"
e2e_keys Enter
expect_loaded 6SN7GT

# --- F3: the same type without its version suffix -------------------------------------------
in_catalog 12AX7WB && e2e_fail "the catalog holds 12AX7WB; pick another name"
find_type 12ax7wb
e2e_wait_for "─ Similar types ─"
list_has 12AX7 || e2e_fail "12AX7 is not offered for 12AX7WB"

e2e_keys Escape
e2e_wait_for " F1 help  F2 choice"

# --- F3: one type written otherwise loads at once -------------------------------------------
# With a hyphen, as many data books print it, and with a zero for the O of a regulator.
for pair in kt-88:KT88 6l6-gc:6L6GC 0a2:OA2; do
  typed=${pair%%:*} loaded=${pair#*:}
  in_catalog "$loaded" || e2e_fail "the catalog lost $loaded; pick another name"
  find_type "$typed"
  expect_loaded "$loaded"
  e2e_expect_screen_lacks "Similar types"
done

# --- F3: nothing similar gives the box; an exact name loads at once --------------------------
find_type qqq9
e2e_wait_for "No such component!"
e2e_keys Enter
e2e_wait_until eval '! e2e_screen | grep -qF "No such component!"'
find_type el84
expect_loaded EL84
e2e_expect_screen_lacks "Similar types"

# --- The substitution search under All ----------------------------------------------------
e2e_keys F10 u
e2e_wait_for "│ All │"
e2e_keys End Enter
e2e_wait_for "Please, enter your search type."
e2e_type ecc83
# A result row: a blank, the designation, blanks, the substitute.
e2e_wait_until eval 'e2e_screen | grep -qE "│  ECC83 +12AX7 +│"'
e2e_keys Escape
e2e_wait_for " F1 help  F2 choice"

# --- F5 and "?": the substitutes of EL84, a bar on the selected line ----------------------
# The result row r (1-9) of the dialog (screen rows 9-17) as text, and whether it carries the
# bar: black text on green (the area itself is light green on black).
result_row() { e2e_row $((8 + $1)); }
row_selected() { e2e_screen_colours | sed -n "$((8 + $1))p" | grep -qF $'\e[42m'; }
# The dialog is the third piece of a row cut at the frame lines (data page, dialog, data page).
substitute_on_row() { result_row "$1" | awk -F'│' '{print $3}' | awk '{print $2}'; }

# Opens F5 (or "?") on the type shown, moves the bar to result row r and presses Enter; the
# substitute is loaded when the catalog has it, else the box says so. Counts both outcomes.
loaded=0
lacking=0
try_substitute() {
  local type=$1 row=$2 key=$3 substitute i
  if [ "$key" = "?" ]; then e2e_type "?"; else e2e_keys F5; fi
  e2e_wait_for "Up Down select  Enter load"
  e2e_wait_until eval 'result_row 1 | grep -qE "│  [0-9A-Z]"'
  e2e_row 7 | grep -qE "│ $type +│" || e2e_fail "the field does not hold $type ($key)"
  row_selected 1 || e2e_fail "the first result line is not selected ($key)"
  substitute=$(substitute_on_row "$row")
  [ -n "$substitute" ] || e2e_fail "$type has no result line $row"
  for ((i = 1; i < row; i++)); do e2e_keys Down; done
  e2e_wait_until row_selected "$row"
  [ "$row" = 1 ] || ! row_selected 1 || e2e_fail "two result lines are selected"
  e2e_keys Enter
  if in_catalog "$substitute"; then
    e2e_log "$type, row $row: $substitute is in the catalog"
    expect_loaded "$substitute"
    loaded=$((loaded + 1))
    find_type "$type"
    expect_loaded "$type"
  else
    e2e_log "$type, row $row: $substitute is not in the catalog"
    e2e_wait_for "No such component!"
    e2e_keys Enter
    e2e_wait_until eval '! e2e_screen | grep -qF "No such component!"'
    e2e_expect_eq "$(shown_type)" "$type" "the type after a substitute the catalog lacks"
    lacking=$((lacking + 1))
  fi
}

# EL84 has several substitutes that the catalog lacks (N709 ...), ECC83 has 12AX7, which it
# holds; the file's order decides which line shows which.
try_substitute EL84 1 F5
try_substitute EL84 2 "?"
find_type ecc83
expect_loaded ECC83
try_substitute ECC83 1 F5
try_substitute ECC83 2 "?"
[ "$loaded" -ge 1 ] && [ "$lacking" -ge 1 ] ||
  e2e_fail "substitutes loaded: $loaded, lacking: $lacking; both outcomes must be tried"
find_type el84
expect_loaded EL84

# Escape returns to the data page unchanged.
e2e_keys F5
e2e_wait_for "Up Down select  Enter load"
e2e_keys Escape
e2e_wait_for " F1 help  F2 choice"
e2e_expect_eq "$(shown_type)" EL84 "the type after Escape in F5"

e2e_keys C-q
e2e_expect_exit 0
e2e_expect_terminal_restored
