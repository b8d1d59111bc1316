#!/usr/bin/env bash
# A file that cannot be saved says why, at open and at SAVE: a second EDIT
# of a file the session has open names the first EDIT when it opens and
# when SAVE is refused, the status pane shows SAVE DISABLED, and the file
# on disk is not touched.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

printf 'first line\r\nsecond line\r\n' >"$work/held.txt"
original=$(od -An -tx1 "$work/held.txt" | tr -d ' \n')
caption="held.txt ($(winpath "$work"))"
here="the file is open for EDIT in this session already"

# said WHAT TEXT: the command just typed says TEXT, on the message pane
# when it fits there, else in a box, which is answered.
said() {
  local text box end=$((SECONDS + 20))
  while [ $SECONDS -lt $end ]; do
    if dialog_open "RYX/QF"; then
      text=$(inspect "RYX/QF" | sed -n 's/^[^"]*"\(.*\)"$/\1/p' | tr '\n' ' ')
      box=$(new_dialog "RYX/QF" 2) && keys_to "$box" Return
      must_close "RYX/QF"
      grep -qF "$2" <<<"$text" || fail "$1 does not say why: '$text'"
      return 0
    fi
    text=$(pane_text "$caption" 1015)
    grep -qF "$2" <<<"$text" && return 0
    sleep 0.3
  done
  fail "$1 does not say why: '$text'"
}

start_ryxgui "$(winpath "$work/held.txt")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

command_in_field "edit $(winpath "$work/held.txt")" "RYX/QF"
said "the second EDIT of the file" "'held.txt' WRITE access denied, SAVE disabled: $here"
wait_pane "$caption" 1017 "Task 2  SAVE DISABLED" || fail "the status pane does not show the second task's SAVE DISABLED"

# A change, then SAVE: refused with the same reason, the file as it was.
keys_to "$main" Down Down
type_to "$main" "XY"
command_in_field "save" "RYX/QF"
said "SAVE of the second EDIT" "SAVE disabled, file not written: $here"
[ "$(od -An -tx1 "$work/held.txt" | tr -d ' \n')" = "$original" ] || fail "the refused SAVE changed the file"

# Both EDITs end without saving.
command_in_field "cancel" "RYX/QF"
sleep 1
command_in_field "cancel" "RYX/QF"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after CANCEL"
[ "$(od -An -tx1 "$work/held.txt" | tr -d ' \n')" = "$original" ] || fail "the file changed"

finish
