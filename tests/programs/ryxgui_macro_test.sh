#!/usr/bin/env bash
# Macros typed by their names on the command field of the real window: a
# shipped macro runs quietly; a macro with a compile error writes errmsg.txt
# into the folder of the file being edited and opens its source with the
# message merged in; a macro that fails at run time does the same in the
# folder of the file then current; a word that names no macro answers in a
# message box that its macro cannot be read. A session whose start command
# has run merges the messages in the same way.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

mkdir -p "$work/src"
printf 'hello\r\n' >"$work/src/f.txt"
caption="f.txt ($(winpath "$work/src"))"
user="$work/ryxgui/user"
printf 'void main()\r\n{\r\n}\r\n' >"$user/BROKEN.C"

start_ryxgui "$(winpath "$work/src/f.txt")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

command() {
  keys_to "$main" Home
  type_to "$main" "$1"
  keys_to "$main" Return
  sleep 2
}

# wait_file PATH [SECONDS]
wait_file() {
  local end=$((SECONDS + ${2:-20}))
  while [ $SECONDS -lt $end ]; do
    [ -s "$1" ] && return 0
    sleep 0.3
  done
  return 1
}

# A shipped macro with its parameters: nothing to show, no error file.
command "gcd 84 36"
[ ! -e "$work/src/errmsg.txt" ] || fail "gcd wrote an error file: $(cat "$work/src/errmsg.txt")"
[ "$(xdotool getwindowname "$main")" = "$caption" ] || fail "caption after gcd: $(xdotool getwindowname "$main")"

# A compile error: errmsg.txt beside f.txt, BROKEN.C opened in the session.
command "broken"
if wait_file "$work/src/errmsg.txt"; then
  # Found along ZPATH.MACROS, whose folder is written %I\USER.
  broken="$(winpath "$work/ryxgui")\\USER\\BROKEN.C"
  expected=$(printf '%s\r\n%s(1,11) expected VOID or TYPE and parameter\r\n' "$broken" "$broken" | od -An -tx1 | tr -d ' \n')
  actual=$(od -An -tx1 "$work/src/errmsg.txt" | tr -d ' \n')
  [ "$actual" = "$expected" ] || fail "errmsg.txt of BROKEN: $(tr '\r\n' ' |' <"$work/src/errmsg.txt")"
else
  fail "no errmsg.txt after broken"
fi
wait_window "$pid" "BROKEN\\.C \\(.*\\)" 20 >/dev/null || fail "BROKEN.C was not opened"
import -window root "$work/broken_merged.png"

# A run-time error of a shipped macro: its source opens with the message.
command "isnum forty"
if wait_file "$user/errmsg.txt"; then
  grep -qi 'MACROS\\ISNUM\.C(19,6) RUNTIME: type INT may only be set to an integer number' "$user/errmsg.txt" ||
    fail "errmsg.txt of ISNUM: $(tr '\r\n' ' |' <"$user/errmsg.txt")"
else
  fail "no errmsg.txt after isnum forty"
fi
wait_window "$pid" "ISNUM\\.C \\(.*\\)" 20 >/dev/null || fail "ISNUM.C was not opened"
import -window root "$work/isnum_merged.png"

# A word that names no macro.
keys_to "$main" Home
type_to "$main" "nosuchmac"
keys_to "$main" Return
if box=$(wait_window "$pid" "RYX/QF" 20); then
  import -window root "$work/no_macro_box.png"
  inspect "RYX/QF" | grep -q 'Unable to read macro NOSUCHMAC.C' || fail "box text: $(inspect "RYX/QF" | tr '\n' '|')"
  keys_to "$box" Return
else
  fail "no message box for nosuchmac"
fi

close_window "$main"
sleep 1
# Modified tasks are not expected: the merged message lines never mark a file.
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing"

# A session started with a start command that leaves it open (as TAGFIND's
# and every HELP topic's session are): once the start command has run, the
# session is the user's, and a failed macro opens its source with the
# message merged, as in any session, not a box.
rm -f "$work/src/errmsg.txt"
start_ryxgui "$(winpath "$work/src/f.txt")" "/S'TOP'"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window after /S'TOP'"; finish; }
sleep 1
command "broken"
if ! wait_window "$pid" "BROKEN\\.C \\(.*\\)" 20 >/dev/null; then
  fail "after a start command, BROKEN.C was not opened with its message"
  box=$(wait_window "$pid" "RYX/QF" 5) && keys_to "$box" Return
fi
import -window root "$work/broken_after_start_command.png"
close_window "$main"
sleep 1
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the session started with /S"

finish
