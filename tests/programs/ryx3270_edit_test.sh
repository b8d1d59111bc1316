#!/usr/bin/env bash
# ryx3270 on one file, driven with real keys on its character screen:
#  - Down twice from the command row reaches the first data line, End goes
#    to its end and " typed" is typed there;
#  - the 3270 ENTER (right Ctrl) moves the cursor to the next line;
#  - Enter, the carriage return, moves one line further, to the prefix area,
#    without submitting: the line command "r" typed there runs only with
#    the next 3270 ENTER, which repeats that line;
#  - "find zeta" typed on the command row and that 3270 ENTER put the cursor
#    on the z, which "Y" then overtypes (the ENTER switched insert mode off);
#  - F3 (END) asks whether to save, Enter answers Yes, the file is written
#    and the program ends with 0 because its last view closed.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

file="$work/notes.txt"
printf 'alpha line\r\nbeta line\r\ngamma zeta line\r\n' >"$file"

start_ryx3270 "$(winpath "$file")"
main=$(wait_window "$started_pid" 'notes\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
bring_to_front "$main"
sleep 2

keys_slow Down Down End
type_text " typed"
keys_slow Control_R
keys_slow Return
type_text "r"
run_command "find zeta"
type_text "Y"
sleep 0.5
import -window "$main" "$work/screen.png" 2>/dev/null || import -window root "$work/screen.png" 2>/dev/null || true
[ -s "$work/screen.png" ] || fail "no screenshot of the screen"

keys_slow F3
box=""
end=$((SECONDS + 30))
while [ -z "$box" ] && [ $SECONDS -lt $end ] && kill -0 "$started_pid" 2>/dev/null; do
  box=$(other_window "$started_pid" 'RYX3270' "$main")
  [ -n "$box" ] || sleep 0.3
done
if [ -n "$box" ]; then
  import -window root "$work/save_prompt.png" 2>/dev/null || true
  keys_to "$box" Return
else
  fail "END on the modified file showed no save prompt"
fi

wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code, expected 0"

# FIND may stop on either copy of the repeated line.
got=$(od -An -tx1 "$file" | tr -d ' \n')
first=$(printf 'alpha line typed\r\nbeta line\r\ngamma Yeta line\r\ngamma zeta line\r\n' | od -An -tx1 | tr -d ' \n')
second=$(printf 'alpha line typed\r\nbeta line\r\ngamma zeta line\r\ngamma Yeta line\r\n' | od -An -tx1 | tr -d ' \n')
[ "$got" = "$first" ] || [ "$got" = "$second" ] || fail "the saved file differs: $(od -c "$file" | head -8)"

finish
