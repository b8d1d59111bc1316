#!/usr/bin/env bash
# CONVERT as a user meets it in ryxgui: the command opens the first dialog
# of the chain; the old file's name and Enter, the file format, the
# variable-length records, CR+LF to LF, a new name without a path and Enter
# write the converted copy beside the old file and say so in a box. The old
# file is unchanged; ESC leaves the dialogs that are left. Every wait is
# bounded; a failing step leaves the program to the cleanup, which ends it.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

old="$work/old.txt"
printf 'alpha\r\nbeta\r\ngamma' >"$old"
caption="old.txt ($(winpath "$work"))"

# step TITLE KEYS...: waits for the dialog of the chain, sends it the keys;
# the dialog's window is in $dialog.
step() {
  local title="$1"
  shift
  dialog=$(new_dialog "$title") || return 1
  before_ids=$(all_ids)
  keys_to "$dialog" "$@"
}
all_ids() { xdotool search --all --pid "$pid" --name '.' 2>/dev/null | sort || true; }

start_ryxgui "$(winpath "$old")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

before_ids=$(all_ids)
keys_to "$main" Home
type_to "$main" "convert"
keys_to "$main" Return
if dialog=$(new_dialog "Convert a file"); then
  type_to "$dialog" "$(winpath "$old")"
  before_ids=$(all_ids)
  keys_to "$dialog" Return
  step "Convert: old file format" Return || fail "no question about the old file's format"
  step "Convert: variable-length records" Return || fail "no question about the variable-length records"
  if dialog=$(new_dialog "Convert: new file"); then
    type_to "$dialog" "lf.txt"
    keys_to "$dialog" Return
    # The main window may carry the program's name as its caption while
    # the edit view is hidden: the box is the other window of that name.
    box=""
    end=$((SECONDS + 20))
    while [ -z "$box" ] && [ $SECONDS -lt $end ]; do
      box=$(xdotool search --all --pid "$pid" --name '^RYX/QF$' 2>/dev/null | grep -vx "$main" | head -1 || true)
      [ -n "$box" ] || sleep 0.3
    done
    if [ -n "$box" ]; then
      sleep 0.5
      inspect "RYX/QF" | grep -qF "File conversion complete, new file in $(winpath "$work/lf.txt")" ||
        fail "box text: $(inspect "RYX/QF" | tr '\n' '|')"
      keys_to "$box" Return
      end=$((SECONDS + 5))
      while inspect "RYX/QF" | grep -qF "File conversion complete" && [ $SECONDS -lt $end ]; do sleep 0.3; done
      ! inspect "RYX/QF" | grep -qF "File conversion complete" || fail "Enter did not close the completion box"
    else
      fail "no completion box"
    fi
  else
    fail "no dialog for the new file's name"
  fi
else
  fail "CONVERT opened no dialog"
fi

[ "$(od -An -tx1 "$work/lf.txt" 2>/dev/null | tr -d ' \n')" = "$(printf 'alpha\nbeta\ngamma\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the new file holds $(od -c "$work/lf.txt" 2>&1 | head -3)"
[ "$(od -An -tx1 "$old" | tr -d ' \n')" = "$(printf 'alpha\r\nbeta\r\ngamma' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the old file changed"

# open_convert_dialog [SECONDS]: the X window of a dialog of the chain that
# is open now, waiting up to the time for one; empty when none.
open_convert_dialog() {
  local end=$((SECONDS + ${1:-0})) id name
  while :; do
    for id in $(xdotool search --all --pid "$pid" --name '^Convert' 2>/dev/null || true); do
      name=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if [ -n "$name" ] && [ -n "$(inspect "$name" | head -1)" ]; then
        echo "$id"
        return 0
      fi
    done
    [ $SECONDS -lt $end ] || return 0
    sleep 0.3
  done
}
# The question before convert3 comes back; ESC goes back through the chain
# (each dialog shows the one before it) until none is left.
left=0
for _ in 1 2 3 4 5 6; do
  w=$(open_convert_dialog 5)
  [ -n "$w" ] || break
  keys_to "$w" Escape
  left=$((left + 1))
  sleep 0.5
done
[ "$left" -ge 1 ] && [ "$left" -le 3 ] || fail "$left dialogs of the chain were left after the conversion"
[ -z "$(open_convert_dialog 2)" ] || fail "a dialog of the chain is still open"
wait_window "$pid" "$(regex_quote "$caption")" 10 >/dev/null || fail "the edit view did not come back"
import -window root "$work/last_screen.png" 2>/dev/null || true
kill -0 "$pid" 2>/dev/null || fail "the program ended"
finish
