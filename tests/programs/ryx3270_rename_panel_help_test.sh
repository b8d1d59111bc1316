#!/usr/bin/env bash
# The file list's own panels come back after a help, menu or dialog panel
# shown over them. With real keys on ryx3270's window:
#  - OPEN of a folder shows its file-list panel; R typed beside a file and
#    the 3270 ENTER (right Ctrl) show the RENAME panel;
#  - HELP typed on its command row shows the help menu panel (the shipped
#    Legacy menu style), F3 leaves it: the RENAME panel is on the screen
#    again;
#  - F1 (HELP) does the same;
#  - DIALOG ABOUT typed on it shows the ABOUT panel, F3 leaves it: the
#    RENAME panel again;
#  - a new name typed into its field and the 3270 ENTER rename the file
#    and show the list again; no other file changes.
# The installation gets a drive of its own (R:, the test's output folder).
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive
mkdir -p "$work/list"
printf 'first file\r\n' >"$work/list/a.txt"
printf 'second file\r\n' >"$work/list/b.txt"
printf 'notes\r\n' >"$work/notes.txt"

start_on_output_drive 'notes\.txt.*' 'R:\notes.txt'

run_command 'open R:\list'
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || { fail "OPEN showed no file-list panel"; finish; }

# R on a.txt, the first row.
keys_slow Home Tab
type_text "r"
keys_slow Control_R
expect_caption "Rename" "rename_panel" || finish

# over_and_back STEP CAPTION: the panel just shown over RENAME has the
# caption (an extended regular expression); F3 leaves it and the RENAME
# panel is shown again.
over_and_back() {
  local step="$1" over="$2"
  expect_caption_match "$over" "${step}_over" || return 0
  keys_slow F3
  expect_caption "Rename" "${step}_back" || true
}

run_command "HELP"
over_and_back "help" "Help"
keys_slow F1
over_and_back "f1" "Help"
run_command "DIALOG ABOUT"
over_and_back "about" "About.*"
[ -f "$work/list/a.txt" ] || fail "a.txt was renamed before the RENAME panel's ENTER"

# The field New name: the first input field of the panel. Its text goes
# (Ctrl+Delete clears to its end) and the new name is typed.
keys_slow Home Tab ctrl+Delete
type_text "renamed.txt"
keys_slow Control_R
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || fail "the list did not come back after RENAME"
for _ in $(seq 50); do
  [ -f "$work/list/renamed.txt" ] && break
  sleep 0.2
done
shot "after_rename"
[ -f "$work/list/renamed.txt" ] || fail "the RENAME panel's ENTER did not rename a.txt to renamed.txt: $(ls "$work/list" | tr '\n' ' ')"
[ -f "$work/list/a.txt" ] && fail "a.txt is still there"
[ "$(tr -d '\r' <"$work/list/renamed.txt" 2>/dev/null)" = "first file" ] || fail "the renamed file lost its contents"
[ "$(tr -d '\r' <"$work/list/b.txt")" = "second file" ] || fail "b.txt changed"

end_list_and_program 'notes\.txt.*'

finish
