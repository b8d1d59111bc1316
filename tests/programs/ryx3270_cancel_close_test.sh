#!/usr/bin/env bash
# Closing ryx3270 with a modified file asks whether to save; cancelling
# keeps the program, and the file's panel keeps working: its task frame is
# back on top, so a typed change and F3 (END) with the answer Yes still save
# the file, after which the program ends with 0.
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
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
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
finish
