#!/bin/bash
# A hostile installation: each data file in turn, in a copy of the staged tree, replaced by an
# empty file, binary garbage with NUL bytes, one line of 1 MiB, a directory, a dangling
# symbolic link or a FIFO (and the catalog by one of 6001 records, one more than the type
# list holds). Every run must end with the
# start-up error the file calls for or go on working: reach the main screen, show the help or
# the package information when the file is theirs, and quit with Ctrl-Q. No run may crash,
# block, or spin while it waits, and the terminal is left as it was every time.
. "$(dirname "$0")/lib.sh"

program_in() { echo "$1/bin/zelvocat"; }

# What each fault does to each file. Outcomes:
#   exit1    "Cannot open configuration file!", exit code 1
#   exit2    "Cannot open palette file!", exit code 2
#   exit3    the "There aren't any database files!" box, Enter, exit code 3
#   main     the main screen, Ctrl-Q, exit code 0
#   empty    the "No such component!" box over an empty page, then as main
#   english  as main, and the texts stay English although LANG names a translation
#   help     as main, with F1 showing the help window (nohelp: its "not available" text)
#   info     as main, with the package information window (noinfo: its "not available" text)
#   picture  as main, with F4 running the viewer on the picture and coming back
#   -        not tried
# The language (LANG) comes first: the translation case needs one whose catalog exists.
cases_table='
# file                   LANG  empty    garbage  long     full  directory dangling fifo
config/zelvocat.cfg      en    exit2    exit2    exit2    -     exit1     exit1    exit1
palette/default.pal      en    main     main     main     -     exit2     exit2    exit2
language/zelvo_de.mo     de    english  english  english  -     english   english  english
library/zelvo_en.edf     en    empty    empty    empty    main  exit3     exit3    exit3
library/ver_en.txt       en    main     main     main     -     main      main     main
library/subst.dat        en    main     main     main     -     exit3     exit3    exit3
help/zelvo_en.hlp        en    help     help     help     -     nohelp    nohelp   nohelp
library/info_en.txt      en    info     info     info     -     noinfo    noinfo   noinfo
library/base/b9a.png     en    picture  picture  picture  -     picture   picture  picture
'
faults=(empty garbage long overfull directory dangling fifo)

# The cases as lines "FILE LANG FAULT OUTCOME", in table order.
list_cases() {
  local file lang outcome i
  local -a outcomes
  while read -r file lang outcomes_line; do
    [ -n "$file" ] && [ "${file:0:1}" != "#" ] || continue
    read -r -a outcomes <<<"$outcomes_line"
    for i in "${!faults[@]}"; do
      outcome=${outcomes[$i]}
      [ "$outcome" = - ] || echo "$file $lang ${faults[$i]} $outcome"
    done
  done <<<"$cases_table"
}

# Puts the fault in place of the file, removed first so that nothing is written through a
# link or into a FIFO left from before.
apply_fault() {
  local path=$1 fault=$2 inputs=$3
  rm -rf "$path"
  case $fault in
    empty) : >"$path" ;;
    garbage) cp "$inputs/garbage" "$path" ;;
    long) cp "$inputs/long" "$path" ;;
    overfull) make_overfull_catalog "$path" ;;
    directory) mkdir "$path" && echo "not for reading" >"$path/inside" ;;
    dangling) ln -s "$(dirname "$path")/no-such-directory/no-such-file" "$path" ;;
    fifo) mkfifo "$path" ;;
    *) e2e_fail "unknown fault $fault" ;;
  esac
}

# A catalog of 6001 records, one more than the type list holds: the list keeps the first 6000
# names, the first record is shown, and the 6001st is not in the list. (A catalog of 200 MiB
# is walked by `make bench`.)
make_overfull_catalog() {
  awk 'BEGIN {
    printf "RECS 6001\r\nDSCR Overfull test catalog\r\nCTGR\r\nOverfull triodes\r\nEND\r\n"
    printf "CPNM ZH0001\r\nCPCT 1\r\nCPDS First of 6001 tubes\r\nCPPC B9A\r\nCPPN\r\npin 1\r\n"
    printf "END\r\nCPLD\r\nThe first record of an overfull catalog\r\nEND\r\n"
    for (i = 2; i <= 6001; i++) {
      printf "CPNM ZH%04d\r\nCPCT 1\r\nCPDS Tube %d of 6001\r\nCPPC B9A\r\nCPPN\r\n", i, i
      printf "pin 1\r\nEND\r\nCPLD\r\nA description line\r\nEND\r\n"
    }
  }' >"$1"
}

# On the main screen of the overfull catalog: the first record is shown, the 6000th loads by
# its name, and the 6001st is not in the list.
expect_the_first_6000_records() {
  e2e_expect_screen_has "First of 6001 tubes"
  e2e_keys F3
  e2e_wait_for " Search "
  e2e_type zh6000
  e2e_keys Enter
  e2e_wait_for "Tube 6000 of 6001"
  e2e_wait_for "$main_screen"
  e2e_keys F3
  e2e_wait_for " Search "
  e2e_type zh6001
  e2e_keys Enter
  e2e_wait_for "No such component!"
  e2e_keys Enter
  e2e_wait_for "$main_screen"
  e2e_expect_screen_has "Tube 6000 of 6001"
}

# The screens the outcomes wait for.
main_screen='F1 help  F2 choice'
wait_main() { e2e_wait_for "$main_screen" "${1:-$E2E_TIMEOUT}"; e2e_wait_for "electron tube catalog"; }

# A clean end: Ctrl-Q, exit code 0, the terminal as it was.
quit_from_main() {
  e2e_keys C-q
  e2e_expect_exit 0
  e2e_expect_terminal_restored "Ctrl-Q"
}

run_case() {
  local file=$1 lang=$2 fault=$3 outcome=$4 inputs=$5
  e2e_log "$file as $fault: $outcome"
  local stage
  stage=$(e2e_stage_copy)
  apply_fault "$stage/$file" "$fault" "$inputs"
  local program
  program=$(program_in "$stage")

  # No desktop: the shipped viewer then stays in the terminal.
  e2e_start -e "LANG=$lang" -e DISPLAY= -e WAYLAND_DISPLAY= -- "$program"
  local pid
  pid=$(e2e_pid)
  case $outcome in
    exit1 | exit2)
      local code=${outcome#exit} message
      [ "$code" = 1 ] && message="Cannot open configuration file!" || message="Cannot open palette file!"
      e2e_expect_exit "$code"
      e2e_wait_for "$message"
      e2e_expect_terminal_restored "the start-up error"
      ;;
    exit3)
      # The box breaks the text after "database".
      e2e_wait_for "│ There aren't any database │"
      e2e_wait_for "│  files!                   │"
      e2e_expect_idle "$pid"
      e2e_keys Enter
      e2e_expect_exit 3
      e2e_expect_terminal_restored "the database error"
      ;;
    empty)
      e2e_wait_for "No such component!"
      e2e_expect_idle "$pid"
      e2e_keys Enter
      wait_main
      e2e_expect_idle "$pid"
      quit_from_main
      ;;
    main | english)
      wait_main
      e2e_expect_idle "$pid"
      [ "$fault" != overfull ] || expect_the_first_6000_records
      if [ "$outcome" = english ]; then
        e2e_expect_screen_lacks "Elektronenröhren"
        # The German catalog is the one read: LANG=de reached the file names.
        e2e_expect_screen_has "Doppeltriode"
      fi
      quit_from_main
      ;;
    help | nohelp | info | noinfo)
      wait_main
      local title=" Help "
      if [ "${outcome#no}" = info ]; then
        title=" Package information "
        e2e_keys F10
        e2e_wait_for "Package information"
        e2e_type p
      else
        e2e_keys F1
      fi
      e2e_wait_for "$title"
      e2e_wait_for "[ Close ]"
      [ "${outcome:0:2}" != no ] || e2e_wait_for "Help isn't available on  your language!"
      e2e_expect_idle "$pid"
      e2e_keys Escape
      e2e_wait_until eval '! e2e_screen | grep -qF "[ Close ]"'
      wait_main
      quit_from_main
      ;;
    picture)
      wait_main
      e2e_keys F4
      e2e_wait_for "Press Enter to return."
      e2e_expect_picture_line "$stage/library/base/b9a.png"
      # The program waits for its viewer without spinning.
      e2e_expect_idle "$pid"
      e2e_keys Enter
      wait_main
      e2e_expect_idle "$pid"
      quit_from_main
      ;;
    *) e2e_fail "unknown outcome $outcome" ;;
  esac
}

if [ "${1:-}" = --case ]; then
  mapfile -t cases < <(list_cases)
  # shellcheck disable=SC2086
  run_case ${cases[$(($2 - 1))]} "$HOSTILE_INPUTS"
  exit 0
fi

# --- the shared hostile inputs ---
inputs="$E2E_TMP/inputs"
mkdir -p "$inputs"
# Binary garbage: every byte value, NUL, CR, LF and Ctrl-Z included, in a scrambled order;
# the first 16 KiB hold no Ctrl-Z, so that text readers get through them, and the first line
# (186 bytes) holds NUL, ESC and the other control and high bytes.
block=""
for ((i = 0; i < 256; i++)); do
  b=$(((i * 167 + 180) % 256))
  [ "$b" -ne 26 ] || b=0
  block+=$(printf '\\x%02x' "$b")
done
for _ in $(seq 64); do printf "$block"; done >"$inputs/garbage"
for ((i = 0; i < 256; i++)); do printf "\\x$(printf %02x "$i")"; done >>"$inputs/garbage"
head -c 300 /dev/zero >>"$inputs/garbage"
[ "$(tr -dc '\000' <"$inputs/garbage" | wc -c)" -gt 300 ] || e2e_fail "the garbage lacks NUL bytes"
# One line of 1 MiB.
{ head -c $((1024 * 1024 - 2)) < <(yes 'a long line without an end ' | tr -d '\n'); printf '\r\n'; } \
  >"$inputs/long"
e2e_expect_eq "$(wc -c <"$inputs/long")" $((1024 * 1024)) "size of the long line"

count=$(list_cases | wc -l)
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
export HOSTILE_INPUTS=$inputs
e2e_run_cases "$jobs" "$count"
echo "hostile: ok ($count cases)"
