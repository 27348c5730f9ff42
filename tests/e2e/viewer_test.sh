#!/bin/bash
# zelvo-view on a machine without any picture viewer: it draws the PNG in the terminal with
# half blocks in 256 colours (24-bit when COLORTERM says so), waits for Enter, and names a file
# whose name holds escape sequences in printable characters only. F4 in the program gets the
# same picture and the main screen back after Enter.
. "$(dirname "$0")/lib.sh"

# A PATH with only the tools the helper script needs: no viewer of any kind. (The program is
# started through env, so that the test's own start-up script keeps the usual PATH.)
tools="$E2E_TMP/tools"
mkdir -p "$tools"
for t in od stty tput tr sed locale cat; do
  if command -v "$t" >/dev/null; then ln -s "$(command -v "$t")" "$tools/$t"; fi
done
view="$ZELVO_STAGE/bin/zelvo-view"
# The picture under a short name of the test's own, so that what the first line shows does not
# depend on where the checkout lies.
picture="$E2E_TMP/octal.png"
cp "$ZELVO_STAGE/library/base/octal.png" "$picture"

half_blocks_in() { e2e_screen_colours | grep -c "$1" || true; }

# 256 colours, then 24-bit colour.
for colours in 256 24bit; do
  settings=("PATH=$tools")
  [ "$colours" = 24bit ] && settings+=(COLORTERM=truecolor)
  e2e_start -- /usr/bin/env "${settings[@]}" /bin/sh "$view" "$picture"
  e2e_wait_for "Press Enter to return."
  e2e_expect_picture_line "$picture"
  e2e_expect_screen_has "▀▀▀▀▀▀▀▀▀▀"
  e2e_expect_screen_lacks "No picture viewer found"
  # The grey pin circle and the black pins: colours beyond the 16 of the terminal's palette.
  if [ "$colours" = 256 ]; then
    e2e_wait_until test "$(half_blocks_in '38;5;2[3-5][0-9]m')" -gt 0
  else
    e2e_wait_until test "$(half_blocks_in '38;2;[0-9]*;[0-9]*;[0-9]*m')" -gt 0
  fi
  # Fitted to the window: 21 rows of picture between the name and the prompt.
  rows=$(e2e_screen | grep -c '▀') || true
  e2e_expect_eq "$rows" 21 "rows of the picture"
  e2e_keys Enter
  e2e_expect_exit 0
done

# The first line names the picture within the window's width: its folder without "." and ".."
# steps, and a name too long for the line cut at the front, so the end of the name still shows
# and the picture keeps its rows. The German label is shorter than the English one.
long="$E2E_TMP/a-folder-with-a-long-name/that-lies-under/another-folder-with-a-long-name"
mkdir -p "$long/bin" "$long/library"
cp "$picture" "$long/library/octal.png"
# name given | LANG | the first line
cases=(
  "$E2E_TMP/./octal.png|en|Picture: $E2E_TMP/octal.png"
  "$long/bin/../library/octal.png|en|Picture: ...${long: -(80 - 9 - 3 - 18)}/library/octal.png"
  "$long/bin/../library/octal.png|de|Bild: ...${long: -(80 - 6 - 3 - 18)}/library/octal.png"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name language shown <<<"$case"
  e2e_start -- /usr/bin/env "PATH=$tools" "LANG=$language" /bin/sh "$view" "$name"
  e2e_wait_for "Enter"
  e2e_expect_eq "$(e2e_row 1)" "$shown" "the first line for $name ($language)"
  rows=$(e2e_screen | grep -c '▀') || true
  e2e_expect_eq "$rows" 21 "rows of the picture for $name ($language)"
  e2e_keys Enter
  e2e_expect_exit 0
done

# A file name with escape sequences: shown with "?" for each control character.
hostile="$E2E_TMP/cwd/"$'\e[2J\e]0;owned\a'"x.png"
cp "$picture" "$hostile"
e2e_start -- /usr/bin/env "PATH=$tools" /bin/sh "$view" "$hostile"
e2e_wait_for "Press Enter to return."
e2e_expect_picture_line "$E2E_TMP/cwd/?[2J?]0;owned?x.png"
e2e_expect_screen_has "▀▀▀▀▀▀▀▀▀▀"
e2e_keys Enter
e2e_expect_exit 0

# A file that is no picture: the helper says so and still waits for Enter.
printf 'not a picture\n' >"$E2E_TMP/cwd/bad.png"
e2e_start -- /usr/bin/env "PATH=$tools" /bin/sh "$view" "$E2E_TMP/cwd/bad.png"
e2e_wait_for "The picture could not be shown."
e2e_wait_for "Press Enter to return."
e2e_keys Enter
e2e_expect_exit 1

# F4 in the program: the picture of the shown tube's base, then the main screen again.
e2e_start -- /usr/bin/env "PATH=$tools" "$ZELVO_STAGE/bin/zelvocat"
e2e_wait_for "│ E81CC "
e2e_keys F4
e2e_wait_for "Press Enter to return."
e2e_expect_screen_has "b9a.png"
e2e_expect_screen_has "▀▀▀▀▀▀▀▀▀▀"
e2e_keys Enter
e2e_wait_for "│ E81CC "
e2e_wait_for "F1 help  F2 choice"
e2e_keys C-q
e2e_expect_exit 0
e2e_expect_terminal_restored
# What the helper drew is gone from the shell's screen that the program leaves behind, and from
# the window's history above it.
left=$(e2e_tmux capture-pane -p -S - -t "$E2E_TARGET" | grep -c "▀\|Press Enter") || true
e2e_expect_eq "$left" 0 "lines of the picture left on the shell's screen and in its history"

# The helper speaks the program's language: German from LANG, and from LN= against an
# English LANG; by itself it takes LANG.
config="$E2E_TMP/german-settings"
mkdir -p "$config/zelvo"
{ cat "$ZELVO_STAGE/config/zelvocat.cfg"; printf 'LN=de\n'; } >"$config/zelvo/zelvocat.cfg"
for settings in "LANG=de_DE.UTF-8" "LANG=en_GB.UTF-8 XDG_CONFIG_HOME=$config"; do
  read -ra vars <<<"$settings"
  e2e_start -- /usr/bin/env "PATH=$tools" "${vars[@]}" "$ZELVO_STAGE/bin/zelvocat"
  e2e_wait_for "│ E81CC "
  e2e_keys F4
  e2e_wait_for "Weiter mit Enter."
  e2e_expect_picture_line "$ZELVO_STAGE/library/base/b9a.png" "Bild:"
  e2e_expect_screen_lacks "Press Enter"
  e2e_keys Enter
  e2e_wait_for "F1 Hilfe"
  e2e_keys C-q
  e2e_expect_exit 0
done
e2e_start -- /usr/bin/env "PATH=$tools" LANG=de_DE.UTF-8 /bin/sh "$view" "$E2E_TMP/cwd/bad.png"
e2e_wait_for "Das Bild konnte nicht gezeigt werden."
e2e_wait_for "Weiter mit Enter."
e2e_keys Enter
e2e_expect_exit 1
