#!/bin/bash
# cmake/po_to_cp437.cmake, the step that turns each translation into its code page 437 catalog:
# a good translation is built without a word on stderr (msgfmt's known warning that CP437 is no
# portable charset name is dropped), while anything else msgfmt says still reaches the build
# log, and a text that code page 437 lacks stops the build.
set -euo pipefail
: "${ZELVO_SOURCE:?ZELVO_SOURCE must name the source tree}"
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-po-conversion.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# convert NAME: runs the step on $work/NAME.po; sets code and leaves stdout and stderr in
# $work/NAME.out and $work/NAME.err, the catalog in $work/NAME.mo.
convert() {
  code=0
  cmake -DIN="$work/$1.po" -DOUT="$work/$1.cp437.po" -DICONV="$(command -v iconv)" \
    -DMSGFMT="$(command -v msgfmt)" -DMO="$work/$1.mo" \
    -P "$ZELVO_SOURCE/cmake/po_to_cp437.cmake" >"$work/$1.out" 2>"$work/$1.err" || code=$?
}

header='msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
'

# The shipped German translation: built silently, its umlauts as code page 437 bytes.
cp "$ZELVO_SOURCE/data/language/de.po" "$work/de.po"
convert de
[ "$code" -eq 0 ] || fail "de.po: exit code $code: $(cat "$work/de.err")"
[ ! -s "$work/de.err" ] || fail "de.po: the build says: $(cat "$work/de.err")"
[ ! -s "$work/de.out" ] || fail "de.po: the build says: $(cat "$work/de.out")"
[ -s "$work/de.mo" ] || fail "de.po: no catalog was written"
# "Menü": the u with diaeresis is byte 0x81 in code page 437.
LC_ALL=C grep -q $'Men\x81' "$work/de.mo" || fail "de.mo does not hold code page 437 text"

# A new language begins as a copy of the template: it builds as it is, before a single text is
# translated, and says nothing worse than msgfmt's note on the template's fuzzy header.
cp "$ZELVO_SOURCE/data/language/zelvo.pot" "$work/xx.po"
convert xx
[ "$code" -eq 0 ] || fail "a copy of zelvo.pot: exit code $code: $(cat "$work/xx.err")"
[ -s "$work/xx.mo" ] || fail "a copy of zelvo.pot: no catalog was written"
! grep -v "header fuzzy\|older versions of msgfmt" "$work/xx.err" | grep -q . ||
  fail "a copy of zelvo.pot: the build says: $(cat "$work/xx.err")"

# Another complaint of msgfmt is not swallowed with the known one: a broken entry fails the
# step, and msgfmt's own line about it is shown.
printf '%smsgid "Menu"\nmsgstr "Men\xc3\xbc\n' "$header" >"$work/broken.po"
convert broken
[ "$code" -ne 0 ] || fail "a broken translation was built"
grep -q "broken.cp437.po:[0-9]*:" "$work/broken.err" ||
  fail "msgfmt's message about the broken entry is not shown: $(cat "$work/broken.err")"
! grep -q "not a portable encoding name" "$work/broken.err" ||
  fail "the known warning is shown beside the real message: $(cat "$work/broken.err")"

# A text that code page 437 lacks (the euro sign) stops the build with a line that says so.
printf '%smsgid "Price"\nmsgstr "Preis \xe2\x82\xac"\n' "$header" >"$work/euro.po"
convert euro
[ "$code" -ne 0 ] || fail "a text outside code page 437 was built"
# (CMake wraps the message over lines.)
tr -s '\n ' '  ' <"$work/euro.err" | grep -q "holds characters that code page 437 lacks" ||
  fail "no line names the character problem: $(cat "$work/euro.err")"

echo "po_conversion: ok"
