#!/usr/bin/env bash
# ryx3270's file-list panel follows the files the editor writes:
#  - E on b.txt, a CHANGE that makes it longer and END (which saves it):
#    the list shows b.txt's new size at once, without REFRESH;
#  - E on a.txt and SAVEAS of a new name in the listed folder, then END:
#    the list shows the new file.
# The rows are read from the list's LISTTOFILE listing.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive
mkdir -p "$work/list"

printf 'first file\r\n' >"$work/list/a.txt"
printf 'second file\r\n' >"$work/list/b.txt"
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

# list_to_file NAME: LISTTOFILE writes the list's rows into R:\NAME; they
# are left in $listing.
list_to_file() {
  listing=""
  run_command "listtofile R:\\$1"
  for _ in $(seq 50); do
    [ -s "$work/$1" ] && break
    sleep 0.2
  done
  [ -s "$work/$1" ] || { fail "LISTTOFILE wrote no $1"; return 1; }
  listing=$(tr -d '\r' <"$work/$1")
}

run_command 'open R:\list'
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || { fail "OPEN showed no file-list panel"; finish; }

# b.txt (second row) grows from 13 to 29 bytes; END asks and saves it.
keys_slow Home Tab Tab
type_text "e"
keys_slow Control_R
wait_window "$started_pid" 'b\.txt.*' 30 >/dev/null || { fail "E on b.txt opened no task"; finish; }
run_command "change second 'second and longer line'"
keys_slow F3
answer_yes "the save question of END"
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || { fail "END on b.txt did not show the list again"; finish; }
[ "$(stat -c %s "$work/list/b.txt")" = 29 ] || fail "END did not save b.txt: $(od -c "$work/list/b.txt" | head -2)"
if list_to_file after_save.lst; then
  row=$(grep -E '^b\.txt ' <<<"$listing" | head -1)
  [ "$(awk '{print $2}' <<<"$row")" = 29 ] || fail "the list shows b.txt as: $row"
fi

# SAVEAS of a.txt under a new name in the listed folder; END returns to a
# list that holds the new file.
run_command "top"
keys_slow Home Tab
type_text "e"
keys_slow Control_R
wait_window "$started_pid" 'a\.txt.*' 30 >/dev/null || { fail "E on a.txt opened no task"; finish; }
run_command 'saveas R:\list\anew.txt'
wait_window "$started_pid" 'anew\.txt.*' 30 >/dev/null || fail "SAVEAS did not take the new name"
[ -s "$work/list/anew.txt" ] || fail "SAVEAS wrote no anew.txt"
keys_slow F3
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || { fail "END after SAVEAS did not show the list again"; finish; }
if list_to_file after_saveas.lst; then
  grep -qE '^anew\.txt' <<<"$listing" || fail "the list does not show anew.txt: $listing"
fi

end_list_and_program 'notes\.txt.*'

finish
