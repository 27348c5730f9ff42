#!/bin/bash
# The stage holds what the build makes and nothing else: cmake/prune_stage.cmake removes what its
# manifest does not name (a translation or catalog whose source left data/) and the folders that
# leaves empty, and keeps the rest; and this build's stage is exactly its manifest.
set -euo pipefail
: "${ZELVO_SOURCE:?ZELVO_SOURCE must name the source tree}"
: "${ZELVO_BUILD:?ZELVO_BUILD must name the build tree}"
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-stage-contents.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A stage with what the build makes, beside what an earlier build made from sources since
# removed: a translation, a whole folder of them, a link and a file with a blank in its name.
stage="$work/a stage"
mkdir -p "$stage/bin" "$stage/language" "$stage/library/base" "$stage/library/old/parts"
for file in bin/zelvocat language/zelvo_de.mo "library/zelvo_en.edf" library/base/b9a.png \
  language/zelvo_fr.mo "library/old/parts/one part.txt" library/.hidden; do
  echo "$file" >"$stage/$file"
done
ln -s zelvocat "$stage/bin/old-link"
printf '%s\n' "$stage/bin/zelvocat" "$stage/language/zelvo_de.mo" "$stage/library/zelvo_en.edf" \
  "$stage/library/base/b9a.png" >"$work/manifest"
cmake -DSTAGE="$stage" -DMANIFEST="$work/manifest" -P "$ZELVO_SOURCE/cmake/prune_stage.cmake" \
  >"$work/out" 2>&1 || fail "the step failed: $(cat "$work/out")"
(cd "$stage" && find . -mindepth 1 | sort) >"$work/left"
printf '%s\n' ./bin ./bin/zelvocat ./language ./language/zelvo_de.mo ./library ./library/base \
  ./library/base/b9a.png ./library/zelvo_en.edf >"$work/expected"
diff "$work/expected" "$work/left" >&2 || fail "the stage holds what is above (< missing, > stale)"
grep -q "no longer built: language/zelvo_fr.mo" "$work/out" ||
  fail "the build log does not name what it removed: $(cat "$work/out")"

# This build's stage: every file in it is named by the manifest, and every file named is there.
manifest="$ZELVO_BUILD/stage.manifest"
[ -s "$manifest" ] || fail "the build wrote no manifest of its stage"
find "$ZELVO_BUILD/stage" -mindepth 1 ! -type d | sort >"$work/staged"
sort "$manifest" >"$work/named"
diff "$work/named" "$work/staged" >&2 ||
  fail "the stage and its manifest differ as above (< named but missing, > staged but not named)"

echo "stage_contents: ok"
