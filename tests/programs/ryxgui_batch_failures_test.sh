#!/usr/bin/env bash
# Batch runs (/S) that fail always end, with a non-zero exit code and the
# file untouched: a macro that fails at compile or run time (its source is
# not opened over the file, so the END of the start command still ends the
# run), a command that was not carried out, a start that failed before, at
# or after its /S (an unknown option, an over-long /S, a bad /L, a folder
# given a file's commands, an empty /S), and a SAVE refused on a read-only
# file followed by END or EXIT, whatever answers the boxes.
# Then, in a window left open, ESC stops a macro in an endless loop with a
# message, and the program goes on.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

user="$work/ryxgui/user"
mkdir -p "$work/src" "$work/folder"
file="$work/src/f.txt"
printf 'one\r\ntwo\r\n' >"$file"
original=$(od -An -tx1 "$file" | tr -d ' \n')

# name|macro source (\n for line ends)
macros=(
  'DIVZERO|int x;\nvoid main(void)\n{\n x = 7 / 0;\n}\n'
  'NOPARSE|void main()\n{\n}\n'
  'DEEP|void main(void)\n{\n r(1);\n}\nvoid r(int n)\n{\n int local;\n r(n + 1);\n}\n'
  'NOPSW|void main(void)\n{\n r();\n}\nvoid r(void)\n{\n r();\n}\n'
  'BADHANDLE|void main(void)\n{\n filerecwrite(77, "x");\n}\n'
  'NESTED|int x;\nvoid main(void)\n{\n x = '"$(printf '(%.0s' $(seq 1 3000))"'1'"$(printf ')%.0s' $(seq 1 3000))"';\n}\n'
)

batch_macros_fail "${macros[@]}"

refused_commands_fail "$work/folder"

long=$(printf 'x%.0s' $(seq 1 300))
batch_run_fails "an unknown option before /S" /Q "$(winpath "$file")" "/S'SAVE;END'"
batch_run_fails "an unknown option after /S" "$(winpath "$file")" "/S'SAVE;END'" /Q
batch_run_fails "an /S of 300 characters" "$(winpath "$file")" "/S'$long;END'"
batch_run_fails "a bad /L" "$(winpath "$file")" /Lx "/S'SAVE;END'"
batch_run_fails "a folder with /S" "$(winpath "$work/folder")" "/S'SAVE;END'"
batch_run_fails "an empty /S" "$(winpath "$file")" "/S''"
batch_run_fails "an empty /S over no file" "/S''"
batch_refused_save_fails

# ESC stops an endless loop; the window goes on.
printf 'int i = 0;\r\nvoid main(void)\r\n{\r\n while (1) {\r\n  i++;\r\n }\r\n}\r\n' >"$user/LOOP.C"
caption="f.txt ($(winpath "$work/src"))"
start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1
keys_to "$main" Home
type_to "$main" "loop"
keys_to "$main" Return
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the loop ended the program"
box=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
  keys_to "$main" Escape
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    if [ "${WIDTH:-0}" -lt 600 ] && [ "${HEIGHT:-0}" -lt 400 ]; then
      box="$w"
    fi
  done
  [ -n "$box" ] && break
  sleep 1
done
if [ -n "$box" ]; then
  import -window root "$work/loop_stopped.png" 2>/dev/null || true
  keys_to "$box" Return
else
  fail "ESC did not stop the endless loop"
fi
main=$(answer_boxes "$pid" "$(regex_quote "$caption")" 30) || fail "the window did not come back after the loop"
close_window "$main"
wait_exit "$pid" 30
[ "$exit_code" != 124 ] || fail "the program did not end after the stopped loop"

finish
