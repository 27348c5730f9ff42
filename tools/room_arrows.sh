#!/bin/bash
# The rooms of src/ and the arrows between them: every `#include "ROOM/..."` line of a file in
# src/OTHER/ is an arrow OTHER -> ROOM. The rooms stand on floors, lowest first; a room may include
# only rooms on the floors below it. The composition roots (startup/main.cpp, query/main.cpp) wire
# every room and are left out.
#
#   tools/room_arrows.sh [--floors "LOWEST ... HIGHEST"] [SRC_DIR]
#
# Prints the pairs of rooms that include each other, then every arrow that runs up (or reaches a
# room with no floor), with the file that draws it. Exit 0 when there is none, 1 when there is
# any, 2 on a usage error.
set -euo pipefail

# Lowest first. A new room gets its floor here: above every room it includes. The companion
# (query) reads the configuration through startup, so it stands above it.
floors="platform view text ufind ucommon usubst uhelp ucatalog ubase site startup query"

if [[ ${1:-} == --floors ]]; then
  [[ $# -ge 2 ]] || { echo "usage: $0 [--floors \"ROOM ...\"] [SRC_DIR]" >&2; exit 2; }
  floors=$2
  shift 2
fi
src=${1:-$(dirname "$0")/../src}
[[ $# -le 1 && -d $src ]] || { echo "usage: $0 [--floors \"ROOM ...\"] [SRC_DIR]" >&2; exit 2; }

roots=" startup/main.cpp query/main.cpp "

# One line per arrow: FROM TO FILE
arrows=$(
  cd "$src"
  for dir in */; do
    room=${dir%/}
    find "$room" -type f \( -name '*.h' -o -name '*.cpp' \) | sort | while read -r file; do
      [[ $roots == *" $file "* ]] && continue
      sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_0-9]*\)\/.*/\1/p' "$file" |
        sort -u | while read -r to; do
          if [[ $to != "$room" && -d $to ]]; then echo "$room $to $file"; fi
        done
    done
  done
)

found=$(awk -v floors="$floors" '
  BEGIN { n = split(floors, f, " "); for (i = 1; i <= n; i++) floor[f[i]] = i }
  NF == 3 {
    if (!(($1 " " $2) in first)) first[$1 " " $2] = $3
  }
  END {
    for (e in first) {
      split(e, p, " ")
      if (p[1] < p[2] && ((p[2] " " p[1]) in first)) print "pair " p[1] " <-> " p[2]
      if (!(p[1] in floor)) print "up " p[1] " has no floor (" first[e] " includes " p[2] ")"
      else if (!(p[2] in floor)) print "up " p[2] " has no floor (" first[e] " includes it)"
      else if (floor[p[2]] > floor[p[1]]) print "up " p[1] " -> " p[2] " (" first[e] ")"
    }
  }' <<<"$arrows" | sort)

report() {
  echo "$1:"
  local lines
  lines=$(sed -n "s/^$2 /  /p" <<<"$found")
  if [[ -z $lines ]]; then echo "  none"; else echo "$lines"; fi
}
report "rooms that include each other" pair
report "arrows that run up" up
[[ -z $found ]]
