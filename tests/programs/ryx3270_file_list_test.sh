#!/usr/bin/env bash
# ryx3270's file-list panel with real keys:
#  - OPEN of a temporary folder typed on the command row shows the file-list
#    panel of that folder (its caption);
#  - CONFIRM ON, then D typed in a file's line-command field and the 3270
#    ENTER (right Ctrl) ask the delete question; Yes deletes the file;
#  - E on a file opens it for editing; END comes back to the list;
#  - C on a file shows the COPY panel, which stays when the window changes
#    size; a new name and the 3270 ENTER make the copy, with the same bytes;
#  - END leaves the list, END on the first file ends the program.
# The installation gets a drive of its own (R:, the test's output folder).
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive
mkdir -p "$work/list"

printf 'first file\r\n' >"$work/list/a.txt"
printf 'second file\r\n' >"$work/list/b.txt"
printf 'to be deleted\r\n' >"$work/list/del.txt"
printf 'notes\r\n' >"$work/notes.txt"

start_on_output_drive 'notes\.txt.*' 'R:\notes.txt'

# Answers the program's question box with Return (its first button, Yes);
# fails when none comes up.
answer_yes() {
  local box=""
  for _ in $(seq 40); do
    box=$(other_window "$started_pid" "RYX3270" "$main")
    [ -n "$box" ] && break
    sleep 0.25
  done
  if [ -z "$box" ]; then
    fail "no question box came up: $1"
    return
  fi
  keys_to "$box" Return
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  sleep 0.5
}

keys_slow Home
type_text 'open R:\list'
keys_slow Control_R
# Without the panel nothing after this can work: the test stops here.
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || { fail "OPEN showed no file-list panel"; finish; }
import -window root "$work/file_list.png" 2>/dev/null || true

# The rows: a.txt, b.txt, del.txt in name order; the third field is del.txt's.
keys_slow Home
type_text "confirm on"
keys_slow Control_R
keys_slow Home Tab Tab Tab
type_text "d"
keys_slow Control_R
answer_yes "the delete question"
for _ in $(seq 25); do
  [ -e "$work/list/del.txt" ] || break
  sleep 0.2
done
[ -e "$work/list/del.txt" ] && fail "D with Yes left the file"
[ -e "$work/list/a.txt" ] && [ -e "$work/list/b.txt" ] || fail "D took another file with it"

# E on b.txt (the second row now): its task opens; END comes back.
keys_slow Home Tab Tab
type_text "e"
keys_slow Control_R
wait_window "$started_pid" 'b\.txt.*' 30 >/dev/null || fail "E on b.txt opened no task"
keys_slow F3
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || fail "END on the task did not show the list again"

# The E moved the list to b.txt's row: TOP brings a.txt back to the first
# row. C on it: the COPY panel; its To field gets a longer name.
keys_slow Home
type_text "top"
keys_slow Control_R
keys_slow Home Tab
type_text "c"
keys_slow Control_R
wait_window "$started_pid" 'Copy File' 30 >/dev/null || { fail "C showed no COPY panel"; finish; }
import -window root "$work/copy_panel.png" 2>/dev/null || true
# A new window size redraws the screen: the COPY panel stays on it.
xdotool windowsize "$main" 900 640 >/dev/null 2>&1 || true
sleep 2
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
import -window root "$work/copy_panel_resized.png" 2>/dev/null || true
keys_slow Home Tab
type_text "acopy.txt"
keys_slow Control_R
for _ in $(seq 50); do
  [ -s "$work/list/acopy.txt" ] && break
  sleep 0.2
done
cmp -s "$work/list/a.txt" "$work/list/acopy.txt" || fail "the copy holds: $(od -c "$work/list/acopy.txt" 2>/dev/null | head -3)"
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || fail "the list did not come back after the copy"
import -window root "$work/after_copy.png" 2>/dev/null || true

# END leaves the list; END on the unchanged first file ends the program.
end_list_and_program 'notes\.txt.*'

finish
