#!/bin/bash
# tests/support/own_home.sh, which every test runs under: it gives the command an empty HOME and
# XDG_CONFIG_HOME of its own, not the tester's, removes them afterwards and passes the exit code
# on; and every test this build registers is started through it.
set -euo pipefail
: "${ZELVO_SOURCE:?ZELVO_SOURCE must name the source tree}"
: "${ZELVO_BUILD:?ZELVO_BUILD must name the build tree}"
own_home="$ZELVO_SOURCE/tests/support/own_home.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-own-home.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A tester's home with settings that would change what the programs do.
mkdir -p "$work/tester/.config/zelvo"
echo "LN=de" >"$work/tester/.config/zelvo/zelvocat.cfg"

# What the command sees: its HOME, its XDG_CONFIG_HOME and what lies in either.
report='printf "%s\n%s\n" "$HOME" "$XDG_CONFIG_HOME"; find "$HOME" -mindepth 1 | wc -l'
for outer in "HOME=$work/tester XDG_CONFIG_HOME=$work/tester/.config" "HOME=$work/tester"; do
  env -u XDG_CONFIG_HOME $outer bash "$own_home" bash -c "$report" >"$work/seen"
  { read -r home; read -r config; read -r entries; } <"$work/seen"
  case $home in "$work/tester"*) fail "$outer: the test got the tester's HOME $home" ;; esac
  [ "$config" = "$home/.config" ] || fail "$outer: XDG_CONFIG_HOME is $config, not in $home"
  [ "$entries" -eq 1 ] || fail "$outer: the new HOME is not empty but for .config: $entries entries"
  [ ! -e "$home" ] || fail "$outer: $home is left behind"
done

# Two tests never share one.
first=$(bash "$own_home" bash -c 'echo "$HOME"')
second=$(bash "$own_home" bash -c 'echo "$HOME"')
[ "$first" != "$second" ] || fail "two runs share the HOME $first"

# The command's exit code is the test's result.
for code in 0 1 3 77; do
  got=0
  bash "$own_home" bash -c "exit $code" || got=$?
  [ "$got" -eq "$code" ] || fail "exit code $code came back as $got"
done

# Every registered test, unit, e2e, build and benchmark alike, starts through it.
ctest --test-dir "$ZELVO_BUILD" -N -V >"$work/tests"
total=$(grep -c "Test command:" "$work/tests")
[ "$total" -gt 0 ] || fail "ctest lists no tests in $ZELVO_BUILD"
if grep "Test command:" "$work/tests" | grep -v -F "\"$own_home\""; then
  fail "the tests above run without a HOME of their own"
fi

echo "own_home: ok"
