#!/usr/bin/env bash
# The shipped sample macro COUNTWORD typed by its name on ryx3270's command
# row and sent with the 3270 ENTER: FIND through the service's CMD, the
# counts through QUERY, the first line changed with SET LINE_DATA and a note
# appended to COUNTWORD.LOG beside the file. SAVE writes the file and END
# leaves without a question. A macro beside the file registers ryx3270's
# own export test10 and writes what it returns into CALLOUT.OUT.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

mkdir -p "$work/src"
file="$work/src/words.txt"
printf 'alpha beta\r\nbeta gamma\r\ndelta\r\n' >"$file"
cat >"$work/src/CALLOUT.C" <<'MACRO'
char *h;
char *r;
char *f;

void main(void)
{
    h = dllepregister("ryx3270.exe", "test10", "TRUE", 1);
    r = dllepcall(h, "from the program");
    f = fileopen("CALLOUT.OUT", "w");
    filerecwrite(f, r);
    fileclose(f);
}
MACRO

start_ryx3270 "$(winpath "$file")"
main=$(wait_window "$started_pid" 'words\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
bring_to_front "$main"
sleep 2

run_command "countword beta"
sleep 2
[ ! -e "$work/src/errmsg.txt" ] || fail "countword wrote an error file: $(cat "$work/src/errmsg.txt")"
import -window "$main" "$work/after_countword.png" 2>/dev/null || true
run_command "save"
sleep 2

got=$(od -An -tx1 "$file" | tr -d ' \n')
want=$(printf 'alpha beta beta: 2 hits on 2 lines\r\nbeta gamma\r\ndelta\r\n' | od -An -tx1 | tr -d ' \n')
[ "$got" = "$want" ] || fail "the saved file differs: $(od -c "$file" | head -6)"
grep -q 'beta: 2 hits on 2 lines' "$work/src/COUNTWORD.LOG" 2>/dev/null ||
  fail "COUNTWORD.LOG: $(cat "$work/src/COUNTWORD.LOG" 2>/dev/null || echo missing)"

run_command "callout"
sleep 2
[ ! -e "$work/src/errmsg.txt" ] || fail "callout wrote an error file: $(cat "$work/src/errmsg.txt")"
grep -q 'TEST10: p1=from the program' "$work/src/CALLOUT.OUT" 2>/dev/null ||
  fail "CALLOUT.OUT: $(cat "$work/src/CALLOUT.OUT" 2>/dev/null || echo missing)"

keys_slow F3
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code, expected 0"

finish
