#!/bin/bash
# Base types full of shell characters reach the picture viewer as the one argument they are,
# cut as picture names are cut, and are never run: F4 on each starts the viewer once with one
# argument, and no file they name is made or removed.
. "$(dirname "$0")/lib.sh"

stage=$(e2e_stage_copy)
cwd="$E2E_TMP/cwd"

# TYPE @@ CPPC LINE OF THE CATALOG @@ PICTURE NAME THE VIEWER GETS. The reader keeps the base
# type from the sixth character of the line on (blanks inside and in front kept, a "#" ends
# it); a base type of 9 or more characters is cut to 7 before ".png" is added.
cases_table=$(
  cat <<'TABLE'
ZS0001 @@ CPPC $(touch X);| @@ $(touch.png
ZS0002 @@ CPPC `touch Y` @@ `touch .png
ZS0003 @@ CPPC $(id>W) @@ $(id>W).png
ZS0004 @@ CPPC a;id>V|x @@ a;id>V|x.png
ZS0005 @@ CPPC   ;rm -f Q @@   ;rm -.png
ZS0006 @@ CPPC a#$(touch Z) @@ a.png
ZS0007 @@ CPPC '"\*>U @@ '"\*>U.png
TABLE
)
mapfile -t cases < <(grep -v '^$' <<<"$cases_table")

{
  printf 'RECS %s\r\nDSCR Shell characters\r\nCTGR\r\nTest tubes\r\nEND\r\n' "${#cases[@]}"
  for c in "${cases[@]}"; do
    type=${c%% @@ *}
    line=${c#* @@ }
    line=${line% @@ *}
    printf 'CPNM %s\r\nCPCT 1\r\nCPDS Shell test\r\n%s\r\nCPPN\r\npin 1\r\nEND\r\nCPLD\r\nline\r\nEND\r\n' \
      "$type" "$line"
  done
} >"$stage/library/zelvo_en.edf"

# The viewer appends the number of its arguments and each argument, one to a line.
log="$E2E_TMP/viewer.log"
cat >"$E2E_TMP/viewer" <<EOF
#!/bin/sh
printf '%s\n' "\$#" "\$@" >>"$log"
EOF
chmod +x "$E2E_TMP/viewer"
sed -i "s|^PV=.*|PV=$E2E_TMP/viewer|" "$stage/config/zelvocat.cfg"

# A file the ";rm -f Q" base type would remove if a shell ever ran it.
echo canary >"$cwd/Q"

e2e_start -- "$stage/bin/zelvocat"
e2e_wait_for "│ ZS0001 "
pid=$(e2e_pid)
runs=0
for c in "${cases[@]}"; do
  type=${c%% @@ *}
  picture=${c##* @@ }
  e2e_keys F3
  e2e_wait_for " Search "
  e2e_type "$type"
  e2e_keys Enter
  e2e_wait_for "│ $type "
  e2e_keys F4
  e2e_wait_until eval '[ -e "$log" ] && [ "$(wc -l <"$log")" -ge $((2 * runs + 2)) ]'
  runs=$((runs + 1))
  e2e_wait_for "│ $type "
  e2e_wait_for "F1 help  F2 choice"
  e2e_expect_eq "$(wc -l <"$log")" $((2 * runs)) "viewer log lines after $type"
  e2e_expect_eq "$(tail -n 2 "$log")" $'1\n'"$stage/bin/../library/base/$picture" "viewer arguments for $type"
  e2e_expect_eq "$(pgrep -P "$pid" || true)" "" "child processes after F4 on $type"
done
e2e_keys C-q
e2e_expect_exit 0
e2e_expect_terminal_restored "the viewer runs"

# Nothing the base types name was made, and the canary is still there.
for made in X Y W V Z U; do
  found=$(find "$E2E_TMP" "$stage" -name "$made" -o -name "$made.png" | head -1)
  [ -z "$found" ] || e2e_fail "a base type was run: $found exists"
done
e2e_expect_eq "$(cat "$cwd/Q")" canary "the canary file"
echo "base names: ok (${#cases[@]} base types)"
