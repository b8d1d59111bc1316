#!/usr/bin/env bash
# ryx3270's file-list panel follows the files the editor writes:
#  - E on b.txt, a CHANGE that makes it longer and END (which saves it):
#    the list shows b.txt's new size at once, without REFRESH;
#  - E on a.txt and SAVEAS of a new name in the listed folder, then END:
#    the list shows the new file;
#  - E on a.txt and each of CREATE and REPLACE (with the C line command
#    on its line) and EXPORT (of SELECT ALL), then END: the list has been
#    read again, and shows the written file marked Created (the panel
#    tests check that the list stands on it).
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

# c_on_line_1: the line command C typed in the prefix area of the file's
# first line (the carriage return moves to the next row's prefix area: from
# the command row, the top-of-data row, then line 1) and the 3270 ENTER.
c_on_line_1() {
  keys_slow Home Return Return
  type_text "c"
  keys_slow Control_R
}

# Each writer in a task over a.txt (the list's first row after TOP): the
# written file comes first in the list that END shows, marked Created.
# CREATE and REPLACE wait for their block (the C line command), EXPORT
# writes the selection.
for writer in "create c_create.txt:c_create.txt" "replace b.txt:b.txt" "export d_export.txt:d_export.txt"; do
  command=${writer%%:*}
  name=${writer#*:}
  run_command "top"
  keys_slow Home Tab
  type_text "e"
  keys_slow Control_R
  wait_window "$started_pid" 'a\.txt.*' 30 >/dev/null || { fail "$command: E on a.txt opened no task"; continue; }
  if [ "${command%% *}" = export ]; then
    run_command "select all"
    run_command "$command"
  else
    run_command "$command"
    c_on_line_1
  fi
  for _ in $(seq 25); do
    [ "$(stat -c %s "$work/list/$name" 2>/dev/null)" = 12 ] && break
    sleep 0.2
  done
  [ "$(tr -d '\r' <"$work/list/$name" 2>/dev/null)" = "first file" ] || fail "$command wrote: $(od -c "$work/list/$name" 2>/dev/null | head -2)"
  keys_slow F3
  wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || { fail "END after $command did not show the list again"; finish; }
  shot "after_${command%% *}"
  if list_to_file "after_${command%% *}.lst"; then
    grep -Eq "^$(regex_quote "$name") .*Created" <<<"$listing" ||
      fail "after $command the list shows: $listing"
  fi
done

end_list_and_program 'notes\.txt.*'

finish
