# Helpers for the end-to-end tests: the real program in a private tmux server, keys in,
# capture-pane out. Source it from a test script:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_start -- "$ZELVO_STAGE/bin/zelvocat"
#   e2e_wait_for "electron tube catalog"
#   e2e_keys C-q
#   e2e_expect_exit 0
#
# CTest sets ZELVO_STAGE (the staged installation), ZELVO_SOURCE and ZELVO_BUILD. Every test
# gets its own temporary directory ($E2E_TMP) and tmux server, removed on any exit.

set -euo pipefail

: "${ZELVO_STAGE:?ZELVO_STAGE must name the staged installation}"
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-e2e.XXXXXX")
# Each e2e_start gets a server of its own: a server just killed may still be going away, and a
# new one under the same name could meet its socket.
E2E_RUNS=0
E2E_SERVER="zelvo-e2e-$$-0"
E2E_TARGET="e2e:0.0"
mkdir -p "$E2E_TMP/cwd"

e2e_cleanup() {
  local n
  for ((n = 0; n <= E2E_RUNS; n++)); do
    tmux -L "zelvo-e2e-$$-$n" kill-server >/dev/null 2>&1 || true
  done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM HUP

e2e_tmux() { tmux -L "$E2E_SERVER" "$@"; }

e2e_log() { echo "e2e: $*" >&2; }

# Fails the test, showing the screen as it is.
e2e_fail() {
  echo "FAIL: $*" >&2
  if e2e_tmux has-session -t e2e 2>/dev/null; then
    echo "--- screen ---" >&2
    e2e_tmux capture-pane -p -t "$E2E_TARGET" >&2 || true
    echo "--------------" >&2
  fi
  exit 1
}

# A private copy of the staged installation, for tests that remove or replace files in it.
# Prints its path.
e2e_stage_copy() {
  rm -rf "$E2E_TMP/stage"
  cp -a "$ZELVO_STAGE" "$E2E_TMP/stage"
  echo "$E2E_TMP/stage"
}

# e2e_start [-t TERM] [-s COLSxROWS] [-e NAME=VALUE]... [-j] -- PROGRAM [ARGUMENT]...
# Starts the program in an 80x25 window (or the given size) of a fresh tmux server with
# TERM=tmux-256color (or the given one), in $E2E_TMP/cwd, with LANG unset and LC_ALL/LC_CTYPE
# unset unless set with -e, and XDG_CONFIG_HOME naming an empty place unless set with -e.
# Records the terminal settings before and after the program, its process id and its exit code;
# the pane stays open afterwards so the final screen can be read.
# -j runs it as a job of a shell with job control, as from an interactive shell: when it stops,
# the shell takes the terminal back until e2e_resume brings the job to the foreground again.
e2e_start() {
  local term=tmux-256color size=80x25 jobs=false
  local -a settings=()
  while [ $# -gt 0 ]; do
    case $1 in
      -t) term=$2; shift 2 ;;
      -s) size=$2; shift 2 ;;
      -e) settings+=("$2"); shift 2 ;;
      -j) jobs=true; shift ;;
      --) shift; break ;;
      *) break ;;
    esac
  done
  [ $# -gt 0 ] || e2e_fail "e2e_start: no program given"
  E2E_RUNS=$((E2E_RUNS + 1))
  E2E_SERVER="zelvo-e2e-$$-$E2E_RUNS"
  rm -f "$E2E_TMP/exit" "$E2E_TMP/pid" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
  {
    echo '#!/bin/bash'
    echo "cd $(printf '%q' "$E2E_TMP/cwd")"
    echo 'unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES'
    # The tester's own settings (~/.config/zelvo) stay out of the tests unless a test sets some.
    echo "export XDG_CONFIG_HOME=$(printf '%q' "$E2E_TMP/no-user-settings")"
    local s
    for s in ${settings[@]+"${settings[@]}"}; do echo "export $(printf '%q' "$s")"; done
    echo "tmp=$(printf '%q' "$E2E_TMP")"
    echo 'stty -g > "$tmp/stty.before"'
    if $jobs; then echo 'set -m'; fi
    echo 'bash -c '\''echo $$ > "$0.tmp" && mv "$0.tmp" "$0" && exec "$@"'\'' "$tmp/pid" "$@"'
    echo 'code=$?'
    if $jobs; then
      # 148 and 147: the job was stopped by SIGTSTP or SIGSTOP.
      echo 'while [ "$code" -eq 148 ] || [ "$code" -eq 147 ]; do'
      echo '  while [ ! -e "$tmp/resume" ]; do sleep 0.02; done'
      echo '  rm -f "$tmp/resume"; fg >/dev/null; code=$?'
      echo 'done'
    fi
    echo 'stty -g > "$tmp/stty.after.tmp" && mv "$tmp/stty.after.tmp" "$tmp/stty.after"'
    echo 'echo "$code" > "$tmp/exit.tmp" && mv "$tmp/exit.tmp" "$tmp/exit"'
    echo 'exec sleep 100000'
  } > "$E2E_TMP/run.sh"
  local cols=${size%x*} rows=${size#*x}
  local -a command=(bash "$E2E_TMP/run.sh")
  local a
  for a in "$@"; do command+=("$(printf '%q' "$a")"); done
  e2e_tmux -f /dev/null start-server \; \
    set -g escape-time 0 \; \
    set -g default-shell /bin/bash \; \
    set -g default-terminal "$term" \; \
    set -g default-size "${cols}x${rows}" \; \
    set -g status off \; \
    new-session -d -s e2e -x "$cols" -y "$rows" "${command[*]}"
  e2e_wait_file "$E2E_TMP/pid"
}

# Brings a job stopped under e2e_start -j back to the foreground.
e2e_resume() { touch "$E2E_TMP/resume"; }

# Waits until the file exists.
e2e_wait_file() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ ! -e "$1" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "timed out waiting for $1"
    sleep 0.02
  done
}

# The process id of the program started by e2e_start.
e2e_pid() { cat "$E2E_TMP/pid"; }

# The screen as text, and with colours as escape sequences (-e).
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t "$E2E_TARGET"; }

# Row N (from 1) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# A tmux format value of the pane, e.g. e2e_pane_value cursor_flag.
e2e_pane_value() { e2e_tmux display -p -t "$E2E_TARGET" "#{$1}"; }

# Keys by tmux name (Enter, Escape, F1, C-q, M-x, Home, ...), and literal text.
e2e_keys() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"; }

# e2e_wait_for TEXT [SECONDS]: waits until the screen shows TEXT.
e2e_wait_for() {
  local deadline=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  until e2e_screen | grep -qF -- "$1"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the screen never showed: $1"
    sleep 0.05
  done
}

# e2e_wait_until COMMAND...: waits until the command succeeds.
e2e_wait_until() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "timed out waiting for: $*"
    sleep 0.05
  done
}

# e2e_wait_gone PID...: waits until none of the processes is alive any more.
e2e_wait_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) p
  for p in "$@"; do
    while e2e_alive "$p"; do
      [ $SECONDS -lt $deadline ] || e2e_fail "process $p still runs after $E2E_TIMEOUT s"
      sleep 0.02
    done
  done
}

# e2e_wait_file_is FILE EXPECTED: waits until the file holds exactly the bytes of the file
# EXPECTED (a regular file: it is read again each time), so that a file still being written
# is not read half done.
e2e_wait_file_is() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until cmp -s "$1" "$2"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "$1 never held what $2 holds"
    sleep 0.05
  done
}

# Waits for the program to end and prints its exit code.
e2e_exit_code() {
  e2e_wait_file "$E2E_TMP/exit"
  cat "$E2E_TMP/exit"
}

e2e_expect_exit() {
  local code
  code=$(e2e_exit_code)
  [ "$code" = "$1" ] || e2e_fail "exit code $code, expected $1"
}

# The terminal settings after the program are those before it.
e2e_expect_stty_restored() {
  e2e_wait_file "$E2E_TMP/stty.after"
  cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after" ||
    e2e_fail "terminal settings changed: $(cat "$E2E_TMP/stty.before") -> $(cat "$E2E_TMP/stty.after")"
}

# True while the process exists and is not a zombie.
e2e_alive() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

e2e_expect_eq() {
  [ "$1" = "$2" ] || e2e_fail "${3:-value}: got '$1', expected '$2'"
}

# e2e_expect_screen_has TEXT / e2e_expect_screen_lacks TEXT
e2e_expect_screen_has() { e2e_screen | grep -qF -- "$1" || e2e_fail "the screen lacks: $1"; }
# e2e_expect_picture_line PATH [LABEL]: the picture helper's first line (LABEL, "Picture:" unless
# given) names PATH, written without "." and ".." steps: in full, or cut at the front to "..."
# and the end of PATH where the line would be wider than the window.
e2e_expect_picture_line() {
  local label=${2:-Picture:} line shown
  line=$(e2e_screen | grep -m1 -F -- "$label ") || e2e_fail "no line names a picture"
  shown=${line#"$label "}
  [ "$shown" = "$1" ] && return 0
  [[ $shown == ...* && ${#shown} -gt 3 && $1 == *"${shown#...}" ]] && return 0
  e2e_fail "the helper's first line does not name $1: $line"
}
e2e_expect_screen_lacks() { ! e2e_screen | grep -qF -- "$1" || e2e_fail "the screen shows: $1"; }

# e2e_expect_idle PID: the process waits without using the processor: it is seen sleeping
# ('S') three times in a row (within the time limit) and ran for less than a quarter of the
# time those looks took (/proc/PID/schedstat). A program that spins fails here.
e2e_expect_idle() {
  local pid=$1 deadline=$((SECONDS + E2E_TIMEOUT)) seen=0 state ran0 ran1 t0 t1
  while [ "$seen" -lt 3 ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "process $pid never settled to sleep (state $state)"
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || e2e_fail "process $pid is gone"
    if [ "$state" = S ]; then
      if [ "$seen" -eq 0 ]; then
        t0=$(date +%s%N)
        ran0=$(awk '{print $1}' "/proc/$pid/schedstat")
      fi
      seen=$((seen + 1))
    else
      seen=0
    fi
    sleep 0.05
  done
  t1=$(date +%s%N)
  ran1=$(awk '{print $1}' "/proc/$pid/schedstat")
  [ $(((ran1 - ran0) * 4)) -lt $((t1 - t0)) ] ||
    e2e_fail "process $pid used $(((ran1 - ran0) / 1000)) us of $(((t1 - t0) / 1000)) us while waiting"
}

# The terminal after the program ended: settings as before, normal screen, visible cursor,
# and no sanitizer report among what the program wrote to stderr (shown once it ended).
e2e_expect_terminal_restored() {
  e2e_expect_stty_restored
  e2e_expect_screen_lacks "Sanitizer"
  e2e_expect_screen_lacks "runtime error:"
  e2e_expect_eq "$(e2e_pane_value alternate_on)" 0 "alternate screen after ${1:-the end}"
  e2e_expect_eq "$(e2e_pane_value cursor_flag)" 1 "cursor visible after ${1:-the end}"
}

# e2e_run_cases JOBS COUNT: runs "bash SCRIPT --case N" for N = 1..COUNT, JOBS at a time, each
# in a fresh process with its own tmux server and temporary directory and at most 60 seconds;
# the script answers --case N by running case N and exiting. Fails naming each failed case,
# with its output.
# A table of cases is text with one case a line (blank lines do not count): its number of
# cases, and case N.
e2e_case_count() { grep -vc '^$' <<<"$1"; }
e2e_case_of() { grep -v '^$' <<<"$1" | sed -n "${2}p"; }

e2e_run_cases() {
  local jobs=$1 count=$2 n failed=0
  mkdir -p "$E2E_TMP/cases"
  seq "$count" | xargs -P "$jobs" -I{} sh -c \
    'timeout -k 5 60 bash "$0" --case {} >"$1/{}.log" 2>&1; echo $? >"$1/{}.rc"' \
    "$0" "$E2E_TMP/cases" || true
  for n in $(seq "$count"); do
    if [ "$(cat "$E2E_TMP/cases/$n.rc" 2>/dev/null)" != 0 ]; then
      failed=$((failed + 1))
      echo "--- case $n failed (exit $(cat "$E2E_TMP/cases/$n.rc" 2>/dev/null)):" >&2
      cat "$E2E_TMP/cases/$n.log" >&2
    fi
  done
  [ "$failed" -eq 0 ] || e2e_fail "$failed of $count cases failed"
}

# The end of a script with a table of cases: e2e_cases LABEL TABLE JOBS "$@". Given "--case N"
# it runs case N through the script's run_case; otherwise it runs every case, JOBS at a time
# ("all": every case at once), and reports LABEL with the number of cases.
e2e_cases() {
  local label=$1 table=$2 jobs=$3 count
  shift 3
  if [ "${1:-}" = --case ]; then
    run_case "$(e2e_case_of "$table" "$2")"
    exit 0
  fi
  count=$(e2e_case_count "$table")
  [ "$jobs" != all ] || jobs=$count
  e2e_run_cases "$jobs" "$count"
  echo "$label: ok ($count cases)"
}
