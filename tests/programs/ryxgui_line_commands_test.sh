#!/usr/bin/env bash
# Line commands typed into the prefix area of the real window: CC on lines
# 1 and 3 and A on line 6, then Enter, copy lines 1 to 3 after line 6; the
# saved file shows the copy.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/lines.txt"
for i in $(seq -w 1 12); do printf 'line %s text\r\n' "$i"; done >"$file"
caption="lines.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# Tab in the command field puts the cursor in column 1 of row 1 (the top
# of the file); row n + 1 shows line n. Home goes back to the command field.
prefix_type() { # line text
  local downs=()
  for _ in $(seq "$1"); do downs+=(Down); done
  keys_to "$main" Home Tab "${downs[@]}"
  type_to "$main" "$2"
}
prefix_type 1 cc
prefix_type 3 cc
prefix_type 6 a
keys_to "$main" Return
sleep 1
import -window root "$work/after_enter.png"

keys_to "$main" Home
type_to "$main" "save"
keys_to "$main" Return
sleep 1
expected=$(for i in 01 02 03 04 05 06 01 02 03 07 08 09 10 11 12; do printf 'line %s text\r\n' "$i"; done |
  od -An -tx1 | tr -d ' \n')
[ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$expected" ] ||
  fail "the file after CC CC A: $(tr '\r\n' ' |' <"$file")"

keys_to "$main" Home
type_to "$main" "end"
import -window root "$work/end_typed.png"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
