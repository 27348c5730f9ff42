#!/bin/bash
# Ending signals restore the terminal and give 128 + the signal's number; a terminal that goes
# away (the tmux server killed) ends the program at once instead of leaving it spinning.
. "$(dirname "$0")/lib.sh"

program="$ZELVO_STAGE/bin/zelvocat"

for signal in TERM HUP INT QUIT; do
  e2e_start -- "$program"
  e2e_wait_for "electron tube catalog"
  e2e_expect_eq "$(e2e_pane_value alternate_on)" 1 "alternate screen while running"
  kill -s "$signal" "$(e2e_pid)"
  e2e_expect_exit $((128 + $(kill -l "$signal")))
  e2e_expect_stty_restored
  e2e_expect_eq "$(e2e_pane_value alternate_on)" 0 "alternate screen after SIG$signal"
  e2e_expect_eq "$(e2e_pane_value cursor_flag)" 1 "cursor visible after SIG$signal"
  e2e_tmux kill-server
done

# The whole terminal disappears: the program must be gone within a second.
e2e_start -- "$program"
e2e_wait_for "electron tube catalog"
pid=$(e2e_pid)
e2e_tmux kill-server
for _ in $(seq 50); do
  e2e_alive "$pid" || break
  sleep 0.02
done
! e2e_alive "$pid" || e2e_fail "the program still runs after its terminal went away"

echo "signals: ok"
