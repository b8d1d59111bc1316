#!/usr/bin/env bash
# CHANGE typed on the command line of the real window changes the file that
# SAVE writes: CHANGE ALL of a word over several lines, its message in the
# message pane, a single CHANGE of one more word, then SAVE and END.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/fruit.txt"
printf 'apple pie\r\nno fruit\r\napple and apple\r\nplum\r\n' >"$file"
caption="fruit.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

keys_to "$main" Home
type_to "$main" "change apple pear all"
keys_to "$main" Return
wait_pane "$caption" 1015 "Changed 3 occurrences of 'apple' to 'pear' in 2 lines." ||
  fail "the message pane does not report the CHANGE ALL"

keys_to "$main" Home
type_to "$main" "c plum 'ripe plum'"
keys_to "$main" Return
sleep 1

keys_to "$main" Home
type_to "$main" "save"
keys_to "$main" Return
sleep 1
expected=$(printf 'pear pie\r\nno fruit\r\npear and pear\r\nripe plum\r\n' | od -An -tx1 | tr -d ' \n')
[ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$expected" ] ||
  fail "the file after CHANGE and SAVE: $(tr '\r\n' ' |' <"$file")"

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
