#!/usr/bin/env bash
# ryx3270's general-options and open-file panels with real keys:
#  - DIALOG GENOPT shows "General options"; a blank typed over the
#    cooperation switch, X into the insert-mode switch and the 3270 ENTER
#    (right Ctrl) go back to the primary menu, and the main profile holds
#    both settings at once, while the program still runs;
#  - SWAP then answers with a message box (cooperation is off);
#  - DIALOG FILEOPEN offers the working folder; a name with wildcards brings
#    the panel back; a name with a blank and a ';' in it opens that very
#    file (the caption follows), END goes back, and X ends the program.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

primary='Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'
name='other file;x.txt'
printf 'first line\r\n' >"$work/$name"

# profile_has LINE: the main profile holds the line within ten seconds.
profile_has() {
  for _ in $(seq 50); do
    tr -d '\r' <"$profile" 2>/dev/null | grep -qx "$(regex_quote "$1")" && return 0
    sleep 0.2
  done
  fail "the main profile has no line '$1': $(tr -d '\r' <"$profile" 2>/dev/null | grep -E '^Z(SESSION|INSERT)' | tr '\n' '|')"
}

start_ryx3270
main=$(wait_window "$started_pid" "$(regex_quote "$primary")" 90) || {
  fail "no primary menu at start-up"
  finish
}
bring_to_front "$main"
sleep 2
primary_re="$(regex_quote "$primary")"

# --- General options ---

type_enter "dialog genopt"
if expect_caption_match "General options" 01_genopt; then
  field 3 " "
  field 4 "x"
  shot 02_typed
  keys_slow Control_R
  expect_caption_match "$primary_re" 03_stored
  profile_has "ZSESSIONCOOPERATION,FALSE"
  profile_has "ZINSERT.PERSIST,TRUE"

  type_enter "swap"
  box=""
  for _ in $(seq 25); do
    box=$(other_window "$started_pid" "RYX3270" "$main")
    [ -n "$box" ] && break
    sleep 0.2
  done
  if [ -n "$box" ]; then
    keys_to "$box" Return
  else
    fail "SWAP with cooperation off showed no message box"
  fi
  refocus_main
  sleep 0.5
fi

# --- Open a file ---

type_enter "dialog fileopen"
if expect_caption_match "Open file" 04_fileopen; then
  field 2 "*.txt"
  keys_slow Control_R
  sleep 1
  expect_caption_match "Open file" 05_wildcard_refused
  # The refused name is still there; the new one is typed over it.
  field 2 "$name"
  shot 06_name_typed
  keys_slow Control_R
  expect_caption_match "$(regex_quote "$name").*" 07_opened
  keys_slow F3
  sleep 1
fi

for _ in 1 2 3; do
  grep -Eq "^$primary_re\$" <<<"$(xdotool getwindowname "$main" 2>/dev/null)" && break
  keys_slow F3
  sleep 1
done
type_enter "x"
wait_exit "$started_pid" 60

finish
