#!/usr/bin/env bash
# Typing on the hex rows as a user meets it in ryxgui: the status pane
# says OVR in overtype mode (after Insert) and nothing in insert mode, the
# mode a session starts in; with HEX ON a
# digit typed on the low-digit row under column 1, in insert mode, changes
# that character and moves nothing: the saved file keeps every other byte.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

printf 'abcdef\r\nsecond\r\n' >"$work/rec.txt"
caption="rec.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$work/rec.txt")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# no_ovr: the status pane names no overtype mode.
no_ovr() {
  local text
  text=$(pane_text "$caption" 1017)
  case "$text" in *OVR*) fail "$1: the status pane says OVR: '$text'" ;; esac
}

wait_pane "$caption" 1017 "L -  C -" || fail "the status pane shows no cursor place"
no_ovr "at the start"
keys_to "$main" Down Down
keys_to "$main" Insert
wait_pane "$caption" 1017 "C 3  OVR" || fail "after Insert the status pane does not say that typing overtypes"
keys_to "$main" Insert
wait_pane "$caption" 1017 "L 1  C 3" || fail "the status pane lost the cursor place"
no_ovr "after a second Insert"

keys_to "$main" Home
type_to "$main" "hex on"
keys_to "$main" Return
sleep 1
# From the command field Down reaches row 1 (the top line) and then each
# row in turn: rows 2-4 are the top line's hex rows, row 5 is "abcdef",
# row 7 its low-digit row. The cursor keeps its third data column: two
# Left to column 1.
keys_to "$main" Down Down Down Down Down Down Down
wait_pane "$caption" 1017 "L -  C 3" || fail "Down did not reach column 3 of a hex row"
keys_to "$main" Left Left
wait_pane "$caption" 1017 "L -  C 1" || fail "the cursor is not in column 1 of a hex row"
no_ovr "before the digit is typed"
# 'a' is 61: a low digit 2 makes it 62, 'b'.
type_to "$main" "2"
sleep 0.5
keys_to "$main" Home
type_to "$main" "save"
keys_to "$main" Return
sleep 1
[ "$(od -An -tx1 "$work/rec.txt" | tr -d ' \n')" = "$(printf 'bbcdef\r\nsecond\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the digit on the hex row did not change just that byte: $(od -c "$work/rec.txt" | head -3)"

keys_to "$main" Home
type_to "$main" "cancel"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after CANCEL"

finish
