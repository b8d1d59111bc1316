#!/usr/bin/env bash
# The shipped sample macro COUNTWORD typed by its name on the command field
# of the real ryxgui window: it runs FIND through the service's CMD, reads
# the counts with QUERY, changes the first line with SET LINE_DATA and
# appends a note to COUNTWORD.LOG beside the file with the file built-ins.
# SAVE then writes the changed file.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

mkdir -p "$work/src"
file="$work/src/words.txt"
printf 'alpha beta\r\nbeta gamma\r\ndelta\r\n' >"$file"
caption="words.txt ($(winpath "$work/src"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

command() {
  keys_to "$main" Home
  type_to "$main" "$1"
  keys_to "$main" Return
  sleep 2
}

command "countword beta"
[ ! -e "$work/src/errmsg.txt" ] || fail "countword wrote an error file: $(cat "$work/src/errmsg.txt")"
import -window root "$work/after_countword.png" 2>/dev/null || true
command "save"

got=$(od -An -tx1 "$file" | tr -d ' \n')
want=$(printf 'alpha beta beta: 2 hits on 2 lines\r\nbeta gamma\r\ndelta\r\n' | od -An -tx1 | tr -d ' \n')
[ "$got" = "$want" ] || fail "the saved file differs: $(od -c "$file" | head -6)"
grep -q 'beta: 2 hits on 2 lines' "$work/src/COUNTWORD.LOG" 2>/dev/null ||
  fail "COUNTWORD.LOG: $(cat "$work/src/COUNTWORD.LOG" 2>/dev/null || echo missing)"

close_window "$main"
sleep 1
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing"

finish
