#!/bin/bash
# The terminal console on real terminal types: DOS key codes from what xterm, tmux and screen
# send, code page 437 glyphs, DOS colours, the bottom right cell, resizing, stderr while the
# screen is active, handing the terminal to a child, job control and a crash.
. "$(dirname "$0")/lib.sh"

probe="${ZELVO_BUILD:?}/tests/zelvo-terminal-probe"
esc=$'\e'

# Sends the keys one by one and waits until the probe's key line ends with the expected codes.
expect_keys() {
  local expected=$1
  shift
  local key
  for key in "$@"; do e2e_keys "$key"; done
  e2e_wait_for "KEYS:"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ "$(e2e_row 2 | sed 's/ *$//')" == *" $expected" ]]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "keys $*: expected '$expected', got '$(e2e_row 2)'"
    sleep 0.05
  done
}

# Rows 12-19 of the probe: text colours 0-15 over backgrounds 0-7. With sixteen colours the
# bright ones are colours 8-15 of the terminal (SGR 90-97); with eight they are bold.
ansi=(0 4 2 6 1 5 3 7)
check_colours() {
  local bg fg expected row
  for bg in 1 2 3 4 5 6 7; do
    expected="${esc}[30m${esc}[4${ansi[$bg]}m0"
    for fg in 1 2 3 4 5 6 7; do expected+="${esc}[3${ansi[$fg]}m${fg}"; done
    [ "$1" = eight ] && expected+="${esc}[1m"
    for fg in 8 9 10 11 12 13 14 15; do
      if [ "$1" = sixteen ]; then
        expected+="${esc}[9${ansi[$((fg - 8))]}m$(printf '%X' "$fg")"
      else
        expected+="${esc}[3${ansi[$((fg - 8))]}m$(printf '%X' "$fg")"
      fi
    done
    row=$(e2e_screen_colours | sed -n "$((12 + bg))p")
    [[ $row == "$expected"* ]] ||
      e2e_fail "$1 colours over background $bg: $(printf '%q' "$row") expected $(printf '%q' "$expected")"
  done
}

# --- keys, in each terminal type ---
for term in tmux-256color screen xterm linux; do
  e2e_start -t "$term" -- "$probe"
  e2e_wait_for "END"
  [ "$term" = screen ] && check_colours eight
  expect_keys "s59 s60 s61 s62 s68 s71 s79 s119 s117" F1 F2 F3 F4 F10 Home End C-Home C-End
  expect_keys "s72 s80 s75 s77 s73 s81 s82 s83" Up Down Left Right PPage NPage IC DC
  expect_keys "c8 c13 c9 c1 c19 c16 c3 c26" BSpace Enter Tab C-a C-s C-p C-c C-z
  expect_keys "s16 s17 s19 s30 s50" M-q M-w M-r M-a M-m
  expect_keys "s63 s64 s65 s66 s67" F5 F6 F7 F8 F9
  # A lone Escape arrives once the short wait for a sequence is over.
  expect_keys "c27" Escape
  expect_keys "c27 c120" x
  expect_keys "c132 c97" "ä" a
  e2e_keys C-q
  e2e_expect_exit 0
  e2e_expect_stty_restored
  e2e_tmux kill-server
done

# --- glyphs, colours and the bottom right cell ---
e2e_start -- "$probe"
e2e_wait_for "END"
cp437_row() { # the UTF-8 text of code page 437 bytes FIRST..FIRST+31
  local first=$1 b bytes=""
  for ((b = first; b < first + 32; b++)); do bytes+=$(printf '\\x%02x' "$b"); done
  printf "$bytes" | iconv -f CP437 -t UTF-8
}
e2e_expect_eq "$(e2e_row 3)" " ☺☻♥♦♣♠..○.♂♀.♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" "glyphs 0x00-0x1F"
for first in 32 64 128 160 192 224; do
  row=$((3 + first / 32))
  e2e_expect_eq "$(e2e_row $row)" "$(cp437_row $first)" "glyphs from $first"
done
e2e_expect_eq "$(e2e_row 6)" "\`abcdefghijklmnopqrstuvwxyz{|}~⌂" "glyphs 0x60-0x7F"

check_colours sixteen

e2e_type '#'
e2e_wait_until eval '[[ "$(e2e_row 25)" == "END"*"#" ]]'
bottom=$(e2e_row 25)
e2e_expect_eq "${#bottom}" 80 "width of the bottom row"
e2e_keys x

# --- a terminal without Unicode: line-drawing symbols (between SO and SI) and ASCII ---
if mkdir -p "$E2E_TMP/locale" &&
  localedef -i en_US -f ISO-8859-1 "$E2E_TMP/locale/en_US.ISO-8859-1" >/dev/null 2>&1; then
  e2e_tmux kill-server
  e2e_start -e "LOCPATH=$E2E_TMP/locale" -e LC_ALL=en_US.ISO-8859-1 -- "$probe"
  e2e_wait_for "END"
  # 0xC0-0xDF: single and double frame pieces as the same line symbols, blocks as the block.
  e2e_expect_eq "$(e2e_screen_colours | sed -n 9p)" $'\x0emvwtqnttmlvwtqnvvwwmmllnnjl00000\x0f' \
    "line drawing for 0xC0-0xDF"
  e2e_expect_eq "$(e2e_row 7)" "CueaaaaceeeiiiAAEaAooouuyOUc}YPf" "stand-ins for 0x80-0x9F"
  e2e_expect_eq "$(e2e_row 4)" ' !"#$%&'"'"'()*+,-./0123456789:;<=>?' "ASCII"
  e2e_tmux kill-server
  e2e_start -- "$probe"
  e2e_wait_for "END"
else
  e2e_log "no ISO-8859-1 locale can be made here; the non-Unicode case is not checked"
fi

# --- resizing: a notice while too small, keys still count, everything back afterwards ---
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_for "Zelvo needs a terminal of at least 80x25 characters."
e2e_expect_screen_lacks "END"
e2e_keys y
e2e_tmux resize-window -t e2e -x 1 -y 1
e2e_wait_until eval '[ "$(e2e_pane_value window_width)" = 1 ]'
e2e_tmux resize-window -t e2e -x 79 -y 40
e2e_wait_for "Zelvo needs a terminal of at least 80x25"
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_for "END"
e2e_expect_eq "$(e2e_row 6)" "\`abcdefghijklmnopqrstuvwxyz{|}~⌂" "glyphs after resize"
expect_keys "c121 c122" z
e2e_tmux resize-window -t e2e -x 100 -y 30
e2e_wait_until eval '[ "$(e2e_pane_value window_width)" = 100 ]'
e2e_wait_for "END"
e2e_expect_eq "$(e2e_row 6)" "\`abcdefghijklmnopqrstuvwxyz{|}~⌂" "glyphs on a larger terminal"
e2e_expect_eq "$(e2e_screen | sed -n '26,30p' | tr -d ' \n')" "" "rows below the screen"
e2e_tmux resize-window -t e2e -x 80 -y 25

# --- stderr while the screen is active stays off it, and shows after the end ---
e2e_type '@'
e2e_wait_for "stderr written"
e2e_expect_screen_lacks "probe wrote this"

# --- a child program: the terminal is handed over and taken back in keypad mode ---
e2e_expect_eq "$(e2e_pane_value keypad_cursor_flag)" 1 "keypad mode before the child"
e2e_keys C-q
e2e_expect_exit 0
e2e_wait_for "probe done"
e2e_wait_for "probe wrote this to stderr"
e2e_tmux kill-server

cat >"$E2E_TMP/child.sh" <<'CHILD'
#!/bin/sh
# Leaves keypad mode and the alternate screen, as many programs do on exit.
printf '\033[?1l\033>\033[?1049l'
echo "child ran"
CHILD
chmod +x "$E2E_TMP/child.sh"
e2e_start -e "PROBE_CHILD=$E2E_TMP/child.sh" -- "$probe"
e2e_wait_for "END"
e2e_type '!'
e2e_wait_for "child 0"
e2e_expect_eq "$(e2e_pane_value keypad_cursor_flag)" 1 "keypad mode after the child"
e2e_expect_eq "$(e2e_pane_value alternate_on)" 1 "alternate screen after the child"
e2e_expect_screen_lacks "child ran"
expect_keys "s72 s71" Up Home

# --- stopped and continued from outside: the whole screen is painted again ---
pid=$(e2e_pid)
kill -STOP "$pid"
state_is() { [ "$(awk '{print $3}' "/proc/$pid/stat")" = "$1" ]; }
e2e_wait_until state_is T
printf 'SCRIBBLE' >"$(e2e_pane_value pane_tty)"
e2e_wait_for "SCRIBBLE"
kill -CONT "$pid"
e2e_wait_until eval '! e2e_screen | grep -q SCRIBBLE'
e2e_wait_for "END"
expect_keys "s72 s71 s80" Down

# --- a crash still restores the terminal ---
e2e_type '%'
e2e_expect_exit 134
e2e_expect_stty_restored
e2e_expect_eq "$(e2e_pane_value alternate_on)" 0 "alternate screen after a crash"
e2e_expect_eq "$(e2e_pane_value cursor_flag)" 1 "cursor after a crash"

# --- job control: Ctrl-Z from a shell (SIGTSTP) hands the terminal back to the shell; fg
# brings the program back with everything repainted ---
e2e_tmux kill-server
e2e_start -j -- "$probe"
e2e_wait_for "END"
pid=$(e2e_pid)
kill -TSTP "$pid"
e2e_wait_until state_is T
e2e_expect_eq "$(e2e_pane_value alternate_on)" 0 "alternate screen while stopped"
e2e_expect_eq "$(e2e_pane_value cursor_flag)" 1 "cursor while stopped"
e2e_resume
e2e_wait_until eval '[ "$(e2e_pane_value alternate_on)" = 1 ]'
e2e_wait_for "END"
expect_keys "s77" Right
e2e_keys C-q
e2e_expect_exit 0
e2e_expect_stty_restored

echo "terminal: ok"
