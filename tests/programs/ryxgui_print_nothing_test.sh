#!/usr/bin/env bash
# File > Print in ryxgui when nothing reaches a printer, as a user meets
# it: the system's print box (on a system without a printer first its word
# that none is installed) is left with Escape, and the editor then says in
# a box of its own that nothing was printed; the session goes on with the
# file as it was.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/notes.txt"
printf 'first line\r\nsecond line\r\n' >"$file"
original=$(od -An -tx1 "$file" | tr -d ' \n')
caption="notes.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# File, Print: the twelfth item of the menu (its popup opens with none
# chosen).
menu 0 Down Down Down Down Down Down Down Down Down Down Down Down Return
if wait_window --shown "$pid" "Print" 30 >/dev/null; then
  escape_print_boxes "$pid" || fail "the print box did not close on Escape"
else
  fail "File, Print showed no print box"
fi
answer_box_saying "$pid" "RYX/QF" "No printer was chosen: nothing was printed." ||
  fail "after the print box the editor did not say that nothing was printed"

# The session goes on: a command typed into the file runs.
command_in_field "find 'second line'" "none"
wait_pane "$caption" 1017 "L 2 " || fail "the file does not take commands after the print"
import -window root "$work/last_screen.png" 2>/dev/null || true

close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
[ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$original" ] || fail "the file changed"
finish
