#!/bin/bash
# The Debian package that `make deb` builds with CPack: the tree under /opt/zelvo, the programs
# linked from /usr/bin, the manual pages compressed in /usr/share/man/man1, its copyright,
# changelog and lintian overrides, nothing else outside /opt/zelvo and not /opt itself; its
# control fields as Debian wants them, and nothing lintian finds but what the overrides explain.
# Unpacked into a scratch root under a path with blanks, the links lead into the package's own
# tree and the programs run from there.
set -euo pipefail
: "${ZELVO_BUILD:?ZELVO_BUILD must name the build tree}"
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-debian-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$ZELVO_BUILD/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -20 "$work/cpack.log")"
debs=("$work"/out/*.deb)
{ [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "not one package: ${debs[*]}"
deb=${debs[0]}

# The listing: "TYPE PATH" or "TYPE PATH -> TARGET" per entry, without the leading ".".
dpkg-deb -c "$deb" | awk '{ t = substr($1, 1, 1); $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, "");
  sub(/^\./, ""); print t, $0 }' >"$work/listing"
has() { grep -qxF -- "$1" "$work/listing" || fail "the package lacks \"$1\""; }
for f in bin/zelvocat bin/zelvo bin/zelvo-view bin/zelvo-view-term config/zelvocat.cfg \
  palette/default.pal library/zelvo_en.edf library/subst.dat library/base/b9a.png \
  help/zelvo_en.hlp language/zelvo_de.mo; do
  has "- /opt/zelvo/lib/zelvo/$f"
done
for page in zelvocat.1 zelvo.1; do
  has "- /usr/share/man/man1/$page.gz"
done
for doc in copyright changelog.gz; do
  has "- /usr/share/doc/zelvo/$doc"
done
has "- /usr/share/lintian/overrides/zelvo"
# /opt is the system's: listed in the package, dpkg would remove it with the package.
! grep -qE '^d /opt/?$' "$work/listing" || fail "the package lists /opt itself"
! grep -q '^. /opt/zelvo/share/' "$work/listing" || fail "the manual pages are in /opt/zelvo too"
for program in zelvocat zelvo; do
  has "l /opt/zelvo/bin/$program -> ../lib/zelvo/bin/$program"
  has "l /usr/bin/$program -> /opt/zelvo/bin/$program"
done
# Outside /opt/zelvo only those links, and the directories that hold them.
outside=$(grep -v '^[-dl] /opt/zelvo/' "$work/listing" |
  grep -vxE 'd /(usr/((share/((man/(man1/)?)|doc/(zelvo/)?|lintian/(overrides/)?)?)|bin/)?)?' |
  grep -vE '^l /usr/bin/zelvo(cat)? -> ' |
  grep -vxE -- '- /usr/share/(man/man1/zelvo(cat)?\.1\.gz|doc/zelvo/(copyright|changelog\.gz))' |
  grep -vxF -- '- /usr/share/lintian/overrides/zelvo' || true)
[ -z "$outside" ] || fail "the package puts more outside /opt/zelvo: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libpng' <<<"$depends" || fail "no libpng in Depends: $depends"
# ncurses-base, whose terminal descriptions curses reads, is essential: named it would need a
# version; the rarer descriptions are recommended.
! grep -q 'ncurses-base' <<<"$depends" || fail "Depends names the essential ncurses-base: $depends"
grep -qx 'ncurses-term' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "ncurses-term not recommended"
# The extended description: lines of at most 80 columns, each begun by a blank.
long=$(dpkg-deb -f "$deb" Description | tail -n +2 | awk 'length($0) > 80 || !/^ /') || true
[ -z "$long" ] || fail "description lines too long or not indented: $long"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "no extended description"

# Unpacked: every link of the package leads to a file of the package.
root="$work/scratch root"
dpkg-deb -x "$deb" "$root"
for link in usr/bin/zelvocat usr/bin/zelvo; do
  target=$(readlink "$root/$link")
  [ -e "$root$target" ] || fail "$link leads to $target, which the package lacks"
done
out=$(cd / && LANG=C.UTF-8 "$root/opt/zelvo/bin/zelvo" show EL84) ||
  fail "the unpacked zelvo failed: $out"
grep -qx "Type: EL84" <<<"$out" || fail "the unpacked zelvo did not show EL84: $out"
version=$(cd / && "$root/$(readlink "$root/usr/bin/zelvocat")" -v) ||
  fail "the unpacked zelvocat failed"
grep -q "^Zelvo v" <<<"$version" || fail "the unpacked zelvocat gave no version: $version"
for page in zelvocat zelvo; do
  man_text=$(MANWIDTH=80 MANPAGER=cat man -l "$root/usr/share/man/man1/$page.1.gz" 2>&1)
  grep -q "^NAME$" <<<"$man_text" || fail "the installed $page.1.gz does not render: $man_text"
done
# The changelog's newest entry is this version.
version_field=$(dpkg-deb -f "$deb" Version)
newest=$(gzip -dc "$root/usr/share/doc/zelvo/changelog.gz" | head -1)
[[ $newest == "zelvo ($version_field) "* ]] ||
  fail "the changelog's newest entry is not version $version_field: $newest"

# lintian finds nothing but what the overrides explain (information notes aside).
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$work/lintian")"

echo "debian_package: ok"
