#!/bin/bash
# A user's own settings: $XDG_CONFIG_HOME/zelvo/zelvocat.cfg (or ~/.config/zelvo/zelvocat.cfg)
# is read instead of the installed configuration, and the palette it names is taken from the
# user's palette/ first and from the installed palette/ otherwise. Without that file, or when it
# cannot be read, the installed configuration holds, even when the user's palette/ exists.
. "$(dirname "$0")/lib.sh"

program="$ZELVO_STAGE/bin/zelvocat"
# The desktop colours as tmux shows them on the frame line (row 2): text, then background.
default_desktop=$'\e[93m\e[44m' # yellow on blue, the installed default.pal
classic_desktop=$'\e[97m\e[44m' # white on blue, the installed classic.pal
mine_desktop=$'\e[92m\e[45m'    # light green on magenta, the user's own mine.pal

# A palette whose desktop is light green on magenta, the other roles as in default.pal.
user_palette() {
  mkdir -p "$1"
  {
    echo lightgreen
    echo magenta
    grep -v '^#' "$ZELVO_STAGE/palette/default.pal" | tail -n +3
  } >"$1/mine.pal"
}

# Starts the program with the given environment settings and waits for the catalog.
start_with() {
  local -a settings=()
  local s
  for s in "$@"; do settings+=(-e "$s"); done
  e2e_start "${settings[@]}" -e DISPLAY= -e WAYLAND_DISPLAY= -- "$program"
  e2e_wait_for "┌────"
}

expect_desktop() {
  e2e_screen_colours | sed -n 2p | grep -qF -- "$1" ||
    e2e_fail "$2: the desktop is not in the expected colours: $(e2e_screen_colours | sed -n 2p | cat -v | cut -c1-40)"
}

quit() {
  e2e_keys C-q
  e2e_expect_exit 0
}

# --- the user's configuration in $XDG_CONFIG_HOME, a blank in its path, with its own palette,
# language and viewer ---
xdg="$E2E_TMP/my config"
user_palette "$xdg/zelvo/palette"
log="$E2E_TMP/viewer.log"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$log" >"$E2E_TMP/viewer"
chmod +x "$E2E_TMP/viewer"
printf 'PV=%s\nFP=mine.pal\nLN=de\n' "$E2E_TMP/viewer" >"$xdg/zelvo/zelvocat.cfg"
start_with "XDG_CONFIG_HOME=$xdg" "HOME=$E2E_TMP/nohome"
e2e_wait_for "Katalog"
expect_desktop "$mine_desktop" "the user's palette"
e2e_keys F4
e2e_wait_until test -s "$log"
e2e_expect_eq "$(cat "$log")" "$ZELVO_STAGE/bin/../library/base/b9a.png" "the user's viewer got"
e2e_wait_for "┌────"
quit

# --- ~/.config/zelvo when XDG_CONFIG_HOME is empty; a palette the user lacks comes from the
# installation, and the bare viewer name still finds the installed helper ---
home="$E2E_TMP/home"
mkdir -p "$home/.config/zelvo/palette"
printf 'PV=zelvo-view\nFP=classic.pal\n' >"$home/.config/zelvo/zelvocat.cfg"
start_with "XDG_CONFIG_HOME=" "HOME=$home"
e2e_expect_screen_has "electron tube catalog"
expect_desktop "$classic_desktop" "the installed classic palette"
e2e_keys F4
e2e_wait_for "Press Enter to return."
e2e_expect_picture_line "$ZELVO_STAGE/library/base/b9a.png"
e2e_keys Enter
e2e_wait_for "┌────"
quit

# --- a user directory without the configuration file: everything as installed, the user's
# palette of the installed palette's name not used ---
bare="$E2E_TMP/bare"
user_palette "$bare/zelvo/palette"
cp "$bare/zelvo/palette/mine.pal" "$bare/zelvo/palette/default.pal"
start_with "XDG_CONFIG_HOME=$bare"
e2e_expect_screen_has "electron tube catalog"
expect_desktop "$default_desktop" "no user configuration"
quit

# --- a configuration "file" that cannot be read (a directory) counts as not there ---
mkdir -p "$bare/zelvo/zelvocat.cfg"
start_with "XDG_CONFIG_HOME=$bare"
expect_desktop "$default_desktop" "an unreadable user configuration"
quit
e2e_expect_terminal_restored "user settings"

echo "user_settings: ok"
