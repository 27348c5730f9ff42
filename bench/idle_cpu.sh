#!/bin/bash
# CPU time the program uses while its main screen idles, measured on the real program in a
# tmux window: the scheduler's run time of the process (/proc/PID/schedstat, nanoseconds) and
# utime+stime (/proc/PID/stat, clock ticks) before and after a quiet stretch.
#
#   ZELVO_STAGE=build/release/stage bench/idle_cpu.sh [SECONDS]
set -euo pipefail
ZELVO_STAGE=$(cd "${ZELVO_STAGE:-build/release/stage}" && pwd)
export ZELVO_STAGE
. "$(dirname "$0")/../tests/e2e/lib.sh"

seconds=${1:-10}
e2e_start -- "$ZELVO_STAGE/bin/zelvocat"
e2e_wait_for "electron tube catalog"
sleep 1  # let start-up finish
pid=$(e2e_pid)
ticks_per_second=$(getconf CLK_TCK)

run_ns() { awk '{print $1}' "/proc/$pid/schedstat"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
switches() { awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}' "/proc/$pid/status"; }

ns0=$(run_ns) t0=$(cpu_ticks) s0=$(switches) clock0=$(e2e_row 1 | cut -c72-79)
sleep "$seconds"
ns1=$(run_ns) t1=$(cpu_ticks) s1=$(switches) clock1=$(e2e_row 1 | cut -c72-79)

echo "idle for ${seconds} s on the main screen (clock $clock0 -> $clock1):"
echo "  run time   $(((ns1 - ns0) / 1000)) us  (schedstat)"
echo "  cpu time   $(((t1 - t0) * 1000 / ticks_per_second)) ms  (utime+stime, ${ticks_per_second} ticks/s)"
echo "  wake-ups   $((s1 - s0)) context switches"
e2e_keys C-q
e2e_expect_exit 0
