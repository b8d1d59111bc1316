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

# box_says WHAT TEXT: the command just typed ($before_ids noted) shows a
# box whose text holds TEXT; the box is answered.
box_says() {
  local box said
  box=$(new_dialog "RYX/QF") || { fail "$1 says nothing"; return 0; }
  said=$(inspect "RYX/QF" | sed -n 's/^[^"]*"\(.*\)"$/\1/p' | tr '\n' ' ')
  grep -qF "$2" <<<"$said" || fail "$1 does not say why: '$said'"
  keys_to "$box" Return
  must_close "RYX/QF"
}

start_ryxgui "$(winpath "$work/held.txt")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

command_in_field "edit $(winpath "$work/held.txt")" "RYX/QF"
box_says "the second EDIT of the file" "'held.txt' WRITE access denied, SAVE disabled: $here"
wait_pane "$caption" 1017 "Task 2  SAVE DISABLED" || fail "the status pane does not show the second task's SAVE DISABLED"

# A change, then SAVE: refused with the same reason, the file as it was.
keys_to "$main" Down Down
type_to "$main" "XY"
command_in_field "save" "RYX/QF"
box_says "SAVE of the second EDIT" "SAVE disabled, file not written: $here"
[ "$(od -An -tx1 "$work/held.txt" | tr -d ' \n')" = "$original" ] || fail "the refused SAVE changed the file"

# Both EDITs end without saving.
command_in_field "cancel" "RYX/QF"
sleep 1
command_in_field "cancel" "RYX/QF"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after CANCEL"
[ "$(od -An -tx1 "$work/held.txt" | tr -d ' \n')" = "$original" ] || fail "the file changed"

finish
