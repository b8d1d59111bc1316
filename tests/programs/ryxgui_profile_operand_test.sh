#!/usr/bin/env bash
# PROFILE with the name of another profile, as a user meets it in ryxgui:
#   - typed into a file's command field it says that it shows only the
#     profile of the file being edited and that the named one was not
#     shown; no profile sheet opens, and the file takes commands again;
#   - in a batch run (/S) the same refusal ends the run with exit code 2,
#     the file as it was.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/notes.txt"
printf 'first line\r\nsecond line\r\n' >"$file"
original=$(od -An -tx1 "$file" | tr -d ' \n')
caption="notes.txt ($(winpath "$work"))"
refusal="'NOSUCHPROFILE' was not shown"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1
command_in_field "profile NOSUCHPROFILE" "none"
answer_box_saying "$pid" "RYX/QF" "$refusal" || fail "PROFILE NOSUCHPROFILE did not say that the profile was not shown"
sleep 2
for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^File Profile.*' 2>/dev/null); do
  fail "a profile sheet opened: $(xdotool getwindowname "$w")"
  keys_to "$w" Escape
done
command_in_field "find 'second line'" "none"
wait_pane "$caption" 1017 "L 2 " || fail "the file does not take commands after the refusal"
close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing"

# The batch run: the refusal's box is answered, END ends the run.
start_ryxgui "/S'PROFILE NOSUCHPROFILE;END'" "$(winpath "$file")"
pid=$started_pid
answer_box_saying "$pid" "RYX/QF" "$refusal" 60 || fail "the batch run did not say that the profile was not shown"
answer_boxes "$pid" 'no window of this name' 20 >/dev/null 2>&1 || true
wait_exit "$pid" 20
[ "$exit_code" = 2 ] || fail "the batch run ended with exit code $exit_code, not 2"
[ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$original" ] || fail "the file changed"
finish
