#!/bin/bash
# own_home.sh COMMAND [ARGUMENT]...: runs one test with a HOME and an XDG_CONFIG_HOME of its own,
# empty at the start and removed at the end, so that the tester's own settings
# (~/.config/zelvo/zelvocat.cfg with LN=de, say) never reach the programs under test, and no
# test sees what another one left there. Ends with the command's exit code.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-test-home.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir "$home/.config" || exit 1
HOME=$home XDG_CONFIG_HOME=$home/.config "$@"
