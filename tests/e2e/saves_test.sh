#!/bin/bash
# Ctrl-S where the page cannot be written: a read-only directory, a full file system, a file
# size limit, a page
# file whose backup exists, a directory named like the page file or like its backup. Every
# time the save error box shows, the program goes on, and every file of the current
# directory is left byte for byte as it was (compared with a copy taken before).
. "$(dirname "$0")/lib.sh"

# NAME|SET-UP|NAMES SAVED. The set-up is a function below; each name is typed in the save
# dialog in turn and must give the save error.
cases_table='
read-only directory|read_only|page fresh
full file system|full|page fresh
file size limit|size_limit|page fresh
existing backup|backup_exists|page
directory named like the page file|page_is_directory|page
directory named like the backup|backup_is_directory|page
'

cwd="$E2E_TMP/cwd"
mounted=false

# Mounts are taken down before the temporary directory goes (lazily: the pane's shell may
# still sit in it for a moment after its tmux server is gone).
trap 'e2e_tmux kill-server >/dev/null 2>&1 || true; ! $mounted || umount -l "$cwd"
  chmod -R u+w "$E2E_TMP"; e2e_cleanup' EXIT

# A small tmpfs on the current directory, with the given mount options; false if mounting is
# not allowed here.
mount_cwd() {
  mount -t tmpfs -o "$1" zelvo-e2e "$cwd" 2>/dev/null || return 1
  mounted=true
}

old_page() { printf 'Type: OLD PAGE\r\nwritten before the test\r\n' >"$cwd/page.txt"; }
old_backup() { printf 'Type: OLDER PAGE\r\nthe backup\r\n' >"$cwd/page.bak"; }

# True when this process may mount file systems (CAP_SYS_ADMIN in its effective set).
may_mount() {
  local effective
  effective=$(awk '/^CapEff:/ {print $2}' /proc/self/status)
  (((16#$effective >> 21) & 1))
}

# Each set-up fills the current directory. It may set "how" to "skip" (the fault cannot be
# made here) or "limit" (the program runs with a file size limit of 0 bytes in place of a full
# file system).
how=normal
read_only() {
  if [ "$(id -u)" -ne 0 ]; then
    old_page
    chmod a-w "$cwd"
  elif mount_cwd size=64k,mode=0755; then
    old_page
    mount -o remount,ro "$cwd" || e2e_fail "cannot make the tmpfs read-only"
  elif may_mount; then
    e2e_fail "the tmpfs mount failed although this process may mount"
  else
    # Root writes into any directory, and a read-only file system needs a mount.
    how=skip
  fi
}

full() {
  if mount_cwd size=64k,mode=0755; then
    old_page
    # Fills every block; dd stops at "No space left on device".
    dd if=/dev/zero of="$cwd/filler" bs=1024 2>/dev/null || true
    : >"$cwd/probe" && echo x >"$cwd/probe" 2>/dev/null && e2e_fail "the file system is not full"
    rm -f "$cwd/probe"
  else
    echo "NOTE: full file system: no tmpfs mount here; a file size limit of 0 bytes stands in"
    old_page
    how=limit
  fi
}

# ulimit -f 0: the program itself lets the write fail instead of being ended by SIGXFSZ.
size_limit() {
  old_page
  how=limit
}

backup_exists() {
  old_page
  old_backup
}

page_is_directory() {
  mkdir "$cwd/page.txt"
  echo "inside" >"$cwd/page.txt/inside.txt"
}

backup_is_directory() {
  old_page
  mkdir "$cwd/page.bak"
  echo "inside" >"$cwd/page.bak/inside.txt"
}

# The save dialog, a name, and the save error box; Enter closes it.
save_fails() {
  e2e_keys C-s
  e2e_wait_for "File name without ext.:"
  e2e_type "$1"
  e2e_keys Enter
  # The box breaks its text after "output".
  e2e_wait_for "│ Failed to create output   │"
  e2e_wait_for "│ file!                     │"
  e2e_expect_idle "$(e2e_pid)"
  e2e_keys Enter
  e2e_wait_until eval '! e2e_screen | grep -qF "Failed to create"'
  e2e_wait_for "F1 help  F2 choice"
}

run_case() {
  local name setup names
  IFS='|' read -r name setup names <<<"$1"
  e2e_log "save: $name"
  $setup
  if [ "$how" = skip ]; then
    echo "SKIPPED: $name: the user is root and may not mount (no CAP_SYS_ADMIN)"
    return 0
  fi
  # The copy the directory is compared with afterwards.
  cp -a "$cwd" "$E2E_TMP/before"

  if [ "$how" = limit ]; then
    # SIGXFSZ keeps its default action here: the program must not be ended by it.
    e2e_start -- bash -c 'ulimit -f 0; exec "$0"' "$ZELVO_STAGE/bin/zelvocat"
  else
    e2e_start -- "$ZELVO_STAGE/bin/zelvocat"
  fi
  e2e_wait_for "│ E81CC "
  local n
  for n in $names; do save_fails "$n"; done
  # The program still works: the pages still move.
  e2e_keys Down
  e2e_wait_for "[2/2]─┴"
  e2e_keys C-q
  e2e_expect_exit 0
  e2e_expect_terminal_restored "the failed saves"

  diff -r "$E2E_TMP/before" "$cwd" >&2 || e2e_fail "the current directory changed"
  local f
  for f in page.txt page.bak; do
    if [ -f "$E2E_TMP/before/$f" ]; then
      cmp "$E2E_TMP/before/$f" "$cwd/$f" || e2e_fail "$f changed"
    fi
  done
}

if [ "${1:-}" = --case ]; then
  run_case "$(e2e_case_of "$cases_table" "$2")"
  exit 0
fi

count=$(e2e_case_count "$cases_table")
e2e_run_cases "$count" "$count"
grep -h '^SKIPPED\|^NOTE' "$E2E_TMP"/cases/*.log >&2 || true
echo "saves: ok ($count cases)"
