#!/usr/bin/env bash
# The manual pages: each renders with man -l without a warning from groff and has the sections
# a user looks for, and `cmake --install` puts them under share/man/man1 beside a zelvo that
# finds its installation from there.
set -euo pipefail
: "${ZELVO_STAGE:?}" "${ZELVO_BUILD:?}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

pages="$ZELVO_STAGE/share/man/man1"
for page in zelvocat zelvo; do
  file="$pages/$page.1"
  [[ -f $file ]] || fail "$file is not staged"
  warnings=$(groff -man -Tutf8 -ww -z "$file" 2>&1)
  [[ -z $warnings ]] || fail "$page.1: $warnings"
  text=$(MANWIDTH=80 man -l "$file" 2>&1)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONFIGURATION FILES ENVIRONMENT \
      "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^$section\$" <<<"$text" || fail "$page.1 has no $section section"
  done
done
# Blanks squeezed: justification spreads a line's words by one blank more or less, depending on
# the lines before it.
zelvocat=$(MANWIDTH=80 man -l "$pages/zelvocat.1" | tr -s ' ')
for word in KEYS F1 F10 Ctrl-S PV= FP= LN= PG= ES= LANG ZELVO_PRINTER; do
  grep -qF -- "$word" <<<"$zelvocat" || fail "zelvocat.1 does not mention $word"
done
# The exit codes the page gives are the program's own: no terminal (TERM=dumb) and a keyboard
# that went away each have a code of their own.
set +e
TERM=dumb "$ZELVO_STAGE/bin/zelvocat" </dev/null >/dev/null 2>&1
no_terminal=$?
set -e
exit_status=$(sed -n '/^EXIT STATUS$/,/^EXAMPLES$/p' <<<"$zelvocat")
grep -qE "^ +$no_terminal +No terminal can be opened" <<<"$exit_status" ||
  fail "zelvocat.1 does not give exit code $no_terminal for no terminal: $exit_status"
grep -qE "^ +5 +The keyboard went away" <<<"$exit_status" ||
  fail "zelvocat.1 does not give exit code 5 for the keyboard gone"
# A plain locale gives line drawing, as the program does, not C.UTF-8.
grep -qF "plain C and POSIX locales included" <<<"$zelvocat" ||
  fail "zelvocat.1 does not say that the plain C locale gives line drawing"
zelvo=$(MANWIDTH=80 man -l "$pages/zelvo.1" | tr -s ' ')
for word in COMMANDS "find TEXT" "show NAME" "subst NAME" "fits NAME" "heaters NAME..." \
    "--supply VOLTS" "--parallel" export --lang \
    "--format json" "--format csv" LN= LANG; do
  grep -qF -- "$word" <<<"$zelvo" || fail "zelvo.1 does not mention $word"
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$ZELVO_BUILD" --prefix "$prefix" >/dev/null
for file in share/man/man1/zelvocat.1 share/man/man1/zelvo.1 bin/zelvo bin/zelvocat; do
  [[ -f $prefix/$file ]] || fail "cmake --install leaves out $file"
done
cmp -s "$prefix/share/man/man1/zelvo.1" "$pages/zelvo.1" || fail "the installed zelvo.1 differs"
out=$(cd / && LANG=C "$prefix/bin/zelvo" show EL84) || fail "the installed zelvo cannot show EL84"
grep -q '^Type: EL84$' <<<"$out" || fail "the installed zelvo showed: $out"
echo "man pages: ok"
