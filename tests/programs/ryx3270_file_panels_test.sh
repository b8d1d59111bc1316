#!/usr/bin/env bash
# ryx3270's file panels with real keys:
#  - SAVEAS typed without a name on the command row and the 3270 ENTER
#    (right Ctrl) show the Save as panel; PRINT on its command row writes
#    the screen print, which holds the panel's rows;
#  - a new name typed into the panel's field and the 3270 ENTER save the
#    file under that name: the caption follows and the new file holds the
#    lines, the old file stays as it was;
#  - CC typed in the prefix area of two lines and CREATE on the command row
#    show the Create panel; a name and the 3270 ENTER write those two lines
#    into a new file.
# The installation gets a drive of its own (R:, the test's output folder),
# so the screen print lands in the output folder.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive

printf 'alpha line\r\nbeta line\r\ngamma line\r\n' >"$work/notes.txt"

start_on_output_drive 'notes\.txt.*' 'R:\notes.txt'

# Answers the message box of the program that comes up within a few
# seconds, if any.
answer_box() {
  local box=""
  for _ in $(seq 25); do
    box=$(other_window "$started_pid" "RYX3270" "$main")
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -n "$box" ] && keys_to "$box" Return
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  sleep 0.5
}

run_command "saveas"
sleep 1
wait_window "$started_pid" 'Save as' 20 >/dev/null || fail "SAVEAS without a name showed no Save as panel"

print_screen saveas_panel &&
  expect_printed_rows 'COMMAND ===>' 'New file name  \. \.' 'A name without a drive is saved in the folder of the file\.' \
    'Press ENTER to save, END to leave\.'
cancel_print_box "$started_pid" "$main"

keys_slow Home Tab
type_text "copy.txt"
keys_slow Control_R
wait_window "$started_pid" 'copy\.txt.*' 20 >/dev/null || fail "the caption did not follow the new name"
for _ in $(seq 25); do
  [ -s "$work/copy.txt" ] && break
  sleep 0.2
done
[ "$(od -An -tx1 "$work/copy.txt" 2>/dev/null | tr -d ' \n')" = "$(printf 'alpha line\r\nbeta line\r\ngamma line\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the saved copy holds: $(od -c "$work/copy.txt" 2>/dev/null | head -4)"
[ "$(od -An -tx1 "$work/notes.txt" | tr -d ' \n')" = "$(printf 'alpha line\r\nbeta line\r\ngamma line\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the old file changed: $(od -c "$work/notes.txt" | head -4)"

# The carriage return steps from the command row to the prefix areas: the
# top-of-file line's, then the first data line's and the second's.
keys_slow Home Return Return
type_text "cc"
keys_slow Return
type_text "cc"
run_command "create"
sleep 1
wait_window "$started_pid" 'Create a file from lines' 20 >/dev/null || fail "CREATE without a name showed no Create panel"
import -window root "$work/create_panel.png" 2>/dev/null || true
keys_slow Home Tab
type_text "part.txt"
keys_slow Control_R
for _ in $(seq 50); do
  [ -s "$work/part.txt" ] && break
  sleep 0.2
done
import -window root "$work/after_create.png" 2>/dev/null || true
[ "$(od -An -tx1 "$work/part.txt" 2>/dev/null | tr -d ' \n')" = "$(printf 'alpha line\r\nbeta line\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the created file holds: $(od -c "$work/part.txt" 2>/dev/null | head -4)"
answer_box

# END on the unchanged file closes it and the program.
keys_slow F3
wait_exit "$started_pid" 60

finish
