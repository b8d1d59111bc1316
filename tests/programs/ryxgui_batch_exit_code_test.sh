#!/usr/bin/env bash
# A batch run (/S) reports failure in its exit code: a start whose file
# cannot be opened shows its message and then ends the program by itself
# with a non-zero exit code, without running the start command; a start
# command that fails (a LOCATE of no line number, label or kind) shows its message,
# runs on (its END ends the program) and ends with a non-zero exit code too.
# A run that succeeds ends with 0 (see ryxgui_save_end_test.sh).
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

missing="$work/no/such/folder/new.txt"
start_ryxgui "/S'SAVE;END'" "$(winpath "$missing")"
pid=$started_pid
if box=$(wait_window "$pid" "RYX/QF" 60); then
  import -window root "$work/message_screen.png" 2>/dev/null || true
  keys_to "$box" Return
else
  fail "no message about the file that cannot be opened"
fi
wait_exit "$pid" 60
[ "$exit_code" != 124 ] || fail "the failed batch start did not end the program"
[ "$exit_code" != 0 ] || fail "the failed batch start ended with exit code 0"
[ ! -e "$missing" ] || fail "the file was made after all"

file="$work/there.txt"
printf 'one\r\ntwo\r\n' >"$file"
start_ryxgui "/S'LOCATE xyz;END'" "$(winpath "$file")"
pid=$started_pid
# The message boxes are answered until the program has ended.
answer_boxes "$pid" 'no window of this name' 60 >/dev/null 2>&1 || true
wait_exit "$pid" 10
[ "$exit_code" != 124 ] || fail "the batch run whose command failed did not end"
[ "$exit_code" != 0 ] || fail "the batch run whose command failed ended with exit code 0"
[ "$(od -An -tx1 "$file" | tr -d ' \n')" = "6f6e650d0a74776f0d0a" ] || fail "the file changed"

finish
