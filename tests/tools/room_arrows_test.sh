#!/bin/bash
# tools/room_arrows.sh: on small trees it names the rooms that include each other and the arrows
# that run up, and passes a tree whose arrows all run down; then the house's own src/, whose
# arrows must all run down.
set -euo pipefail
: "${ZELVO_SOURCE:?ZELVO_SOURCE must name the source tree}"
script="$ZELVO_SOURCE/tools/room_arrows.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-rooms.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A file in ROOM that includes each of the headers given.
room_file() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$tree/$(dirname "$file")"
  : >"$tree/$file"
  for header in "$@"; do echo "#include \"$header\"" >>"$tree/$file"; done
}

# Runs the script on TREE with FLOORS; leaves its output in $out and exit code in $rc.
run() {
  rc=0
  out=$("$script" --floors "$2" "$1") || rc=$?
}

floors="low mid high query startup"

# Down only: low <- mid <- high, and the composition roots see every room.
down="$work/down"
room_file "$down" low/a.h "low/b.h"
room_file "$down" mid/m.h "low/a.h"
room_file "$down" high/h.cpp "mid/m.h" "low/a.h" "<vector>"
room_file "$down" startup/main.cpp "high/h.h" "mid/m.h"
room_file "$down" query/main.cpp "startup/quit.h" "high/h.h"
run "$down" "$floors"
[[ $rc -eq 0 ]] || fail "a tree with arrows down only fails ($rc): $out"
grep -qx "  none" <<<"$out" || fail "no 'none' for a clean tree: $out"

# The roots are left out, but no other file of their rooms is.
room_file "$down" query/commands.cpp "startup/quit.h"
run "$down" "$floors"
[[ $rc -eq 1 ]] || fail "query including startup passes: $out"
rm "$down/query/commands.cpp"
room_file "$down" low/a.cpp "startup/quit.h"
run "$down" "$floors"
[[ $rc -eq 1 ]] || fail "low including startup passes: $out"
grep -qx "  low -> startup (low/a.cpp)" <<<"$out" || fail "arrow low -> startup not named: $out"

# Two rooms that include each other, through any file of either.
pair="$work/pair"
room_file "$pair" low/a.h
room_file "$pair" mid/m.cpp "low/a.h"
room_file "$pair" low/b.cpp
echo '  #  include "mid/m.h"  // spaced as some editors write it' >"$pair/low/b.cpp"
run "$pair" "$floors"
[[ $rc -eq 1 ]] || fail "a pair that includes each other passes: $out"
grep -qx "  low <-> mid" <<<"$out" || fail "pair low <-> mid not named: $out"
grep -qx "  low -> mid (low/b.cpp)" <<<"$out" || fail "arrow low -> mid not named: $out"

# A room the floors do not know, and a room on the same floor as itself is no arrow.
unknown="$work/unknown"
room_file "$unknown" low/a.h "low/b.h"
room_file "$unknown" attic/x.cpp "low/a.h"
run "$unknown" "$floors"
[[ $rc -eq 1 ]] || fail "a room with no floor passes: $out"
grep -q "attic has no floor" <<<"$out" || fail "room with no floor not named: $out"

# An include of a folder that is no room (a system or third-party header) is no arrow.
outside="$work/outside"
room_file "$outside" mid/m.cpp "nlohmann/json.hpp" "low/a.h"
mkdir -p "$outside/low"
run "$outside" "$floors"
[[ $rc -eq 0 ]] || fail "an include outside the rooms counts as an arrow: $out"

# The house itself, on the floors the script holds.
rc=0
out=$("$script" "$ZELVO_SOURCE/src") || rc=$?
[[ $rc -eq 0 ]] || fail "src/ has rooms that include each other or arrows that run up:
$out"
echo "PASS"
