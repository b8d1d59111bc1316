#!/usr/bin/env bash
# Closing ryxgui with a modified file asks whether to save it. Cancel keeps
# the program running with the file, and nothing asks again by itself; a
# second close answered No ends the program without saving.
# The file, a job deck whose sequence numbers are out of step, is modified
# by the start command RENUMBER, which then asks for the close with EXIT.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/keep.jcl"
printf '%-72s%08d' "//keep     job (acct)" 1 "//step1    exec pgm=iefbr14" 2 >"$file"
original=$(od -An -tx1 "$file")
caption="keep.jcl ($(winpath "$work"))"

start_ryxgui "/SRENUMBER;EXIT" "$(winpath "$file")"
pid=$started_pid
if box=$(wait_window "$pid" "RYX/QF"); then
  import -window root "$work/question_screen.png"
  keys_to "$box" Escape
  sleep 2
  kill -0 "$pid" 2>/dev/null || fail "the program ended after Cancel"
  window_gone "$pid" "RYX/QF" || fail "a question is up again without a new close"
  main=$(wait_window "$pid" "$(regex_quote "$caption")" 10) || fail "the file's caption is gone after Cancel"
  [ "$(od -An -tx1 "$file")" = "$original" ] || fail "the file was written although Cancel was chosen"

  if [ -n "${main:-}" ]; then
    close_window "$main"
    if box=$(wait_window "$pid" "RYX/QF" 30); then
      keys_to "$box" n
    else
      fail "the second close did not ask"
    fi
  fi
else
  fail "closing the modified file did not ask"
fi
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after No"
[ "$(od -An -tx1 "$file")" = "$original" ] || fail "the file was written although No was chosen"

finish
