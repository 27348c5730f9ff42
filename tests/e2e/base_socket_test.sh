#!/bin/bash
# F7 and its twin "A" draw the base of the shown tube seen from below, in English and German,
# and any key brings the main screen back; F6 and its twin "@" list what fits the socket,
# Enter loads the chosen type and Escape returns with the tube unchanged.
. "$(dirname "$0")/lib.sh"

main_screen() {
  e2e_wait_for "│ $1 "
  e2e_wait_for "$2"
}

# F7 and "A" on the first tube (E81CC, B9A), then any key.
for key in F7 A; do
  e2e_start -- "$ZELVO_STAGE/bin/zelvocat"
  main_screen E81CC "F1 help  F2 choice"
  e2e_keys "$key"
  e2e_wait_for "┌ B9A - seen from below ─"
  for pin in "1 a'" "2 g1'" "3 k'" "4 h" "5 h" "6 a''" "7 g1''" "8 k''" "9 h-ct"; do
    e2e_expect_screen_has "$pin"
  done
  e2e_expect_screen_has "Any key back"
  e2e_keys x
  main_screen E81CC "F1 help  F2 choice"
  e2e_expect_screen_lacks "seen from below"
  e2e_keys C-q
  e2e_expect_exit 0
done

# In German, with the German catalog; an octal tube shows its key below the spigot.
e2e_start -e LANG=de_DE.UTF-8 -- "$ZELVO_STAGE/bin/zelvocat"
main_screen E81CC "F1 Hilfe"
e2e_keys F3
e2e_wait_for "Typ:"
e2e_type 6SN7GT
e2e_keys Enter
main_screen 6SN7GT "F1 Hilfe"
e2e_keys F7
e2e_wait_for "┌ Octal - von unten gesehen ─"
e2e_expect_screen_has "┌───────┐"
e2e_expect_screen_has "└───────┘"
e2e_expect_screen_has "Taste zurück"
e2e_keys Escape
main_screen 6SN7GT "F1 Hilfe"
# The German list writes the heater voltage with a decimal comma. 12AX7 names the two voltages of
# its heater the other way round from E81CC ("12,6 V oder 6,3 V"): the same heater, shown at the
# voltage E81CC names first.
e2e_keys F3
e2e_wait_for "Typ:"
e2e_type ECL86
e2e_keys Enter
main_screen ECL86 "F1 Hilfe"
e2e_keys @
e2e_wait_for "┌─ Passt in Fassung ─┐"
e2e_expect_screen_has "│ PCL86  13,3 V !    │"
e2e_keys Escape
main_screen ECL86 "F1 Hilfe"
e2e_keys F3
e2e_wait_for "Typ:"
e2e_type E81CC
e2e_keys Enter
main_screen E81CC "F1 Hilfe"
e2e_keys @
e2e_wait_for "┌─ Passt in Fassung ─┐"
e2e_expect_screen_has "│ 12AX7  6,3 V 0,3 A │"
e2e_keys Escape
main_screen E81CC "F1 Hilfe"
e2e_keys C-q
e2e_expect_exit 0

# F6 and "@": the list over the pin-out, best first (the named equivalents at the top); the bar
# moved to the sixth entry, Enter loads it.
for key in F6 @; do
  e2e_start -- "$ZELVO_STAGE/bin/zelvocat"
  main_screen E81CC "F1 help  F2 choice"
  e2e_keys "$key"
  e2e_wait_for "┌─ Fits this socket ─┐"
  e2e_expect_screen_has "│ ECC801S 6.3 V 0.3 A│"
  e2e_expect_screen_has "│ ECC81  6.3 V 0.3 A │"
  e2e_expect_screen_has "│ 12AX7  6.3 V 0.3 A │"
  e2e_expect_screen_lacks "E81CC  6.3 V"
  e2e_expect_screen_has "Enter load  Escape back"
  e2e_keys Down Down Down Down Down Enter
  main_screen E82CC "F1 help  F2 choice"
  e2e_keys "$key"
  e2e_wait_for "┌─ Fits this socket ─┐"
  e2e_keys Escape
  main_screen E82CC "F1 help  F2 choice"
  e2e_expect_screen_lacks "Fits this socket"
  e2e_keys C-q
  e2e_expect_exit 0
  e2e_expect_terminal_restored
done
