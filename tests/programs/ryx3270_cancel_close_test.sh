#!/usr/bin/env bash
# Closing ryx3270 with a modified file asks whether to save; cancelling
# keeps the program, and the file's panel keeps working: its task frame is
# back on top, so a typed change and F3 (END) with the answer Yes still save
# the file, after which the program ends with 0. A file opened from a file
# list gets the list back too: after the cancelled close, END of the file
# shows the list under it, which EXIT then ends.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

file="$work/keep.txt"
printf 'one\r\ntwo\r\n' >"$file"

# The save prompt of window $main, answered with a key; fails without one.
answer_prompt() {
  local key="$1" box="" end=$((SECONDS + 30))
  while [ -z "$box" ] && [ $SECONDS -lt $end ] && kill -0 "$started_pid" 2>/dev/null; do
    box=$(other_window "$started_pid" 'RYX3270' "$main")
    [ -n "$box" ] || sleep 0.3
  done
  [ -n "$box" ] || return 1
  keys_to "$box" "$key"
}

start_ryx3270 "$(winpath "$file")"
main=$(wait_window "$started_pid" 'keep\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
bring_to_front "$main"
sleep 2

keys_slow Down Down End
type_text "1"
import -window root "$work/typed.png" 2>/dev/null || true
# Alt+F4 is the function key mapped to EXIT, which closes the window.
keys_slow alt+F4
answer_prompt Escape || fail "closing with a modified file showed no save prompt"
sleep 2
kill -0 "$started_pid" 2>/dev/null || fail "the program ended although the save was cancelled"

# The cursor is where it was, on the first line.
keys_to "$main" Down End
type_text "2"
keys_slow F3
answer_prompt Return || fail "END after the cancelled close showed no save prompt"

wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code, expected 0"
expected=$(printf 'one1\r\ntwo2\r\n' | od -An -tx1 | tr -d ' \n')
got=$(od -An -tx1 "$file" | tr -d ' \n')
[ "$got" = "$expected" ] || fail "the saved file differs: $(od -c "$file" | head -4)"

# --- A file opened from a file list ---------------------------------------------------------
mkdir -p "$work/list"
listed="$work/list/listed.txt"
printf 'three\r\n' >"$listed"
start_ryx3270 "$(winpath "$work/list")"
list_caption="File List \($(regex_quote "$(winpath "$work/list")")\)"
main=$(wait_window "$started_pid" "$list_caption" 90) || { fail "no file-list panel of the folder"; finish; }
sleep 1
keys_slow Home Tab
type_text "e"
keys_slow Control_R
wait_window "$started_pid" 'listed\.txt.*' 30 >/dev/null || { fail "E on the list opened no file"; finish; }
sleep 1
keys_slow Down Down End
type_text "3"
keys_slow alt+F4
answer_prompt Escape || fail "closing with a file opened from the list showed no save prompt"
sleep 2
kill -0 "$started_pid" 2>/dev/null || fail "the program ended although the save was cancelled (file list)"
keys_slow F3
answer_prompt Return || fail "END of the file from the list showed no save prompt"
wait_window "$started_pid" "$list_caption" 30 >/dev/null ||
  fail "END of the kept file did not show the file list under it"
import -window root "$work/list_back.png" 2>/dev/null || true
[ "$(od -An -tx1 "$listed" | tr -d ' \n')" = "$(printf 'three3\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the file from the list was not saved: $(od -c "$listed" | head -2)"
run_command EXIT
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after EXIT on the list, expected 0"
finish
