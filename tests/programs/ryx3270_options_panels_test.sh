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

shot() {
  import -window "$main" "$work/$1.png" 2>/dev/null || import -window root "$work/$1.png" 2>/dev/null || true
}

type_enter() {
  keys_slow Home
  type_text "$1"
  keys_slow Control_R
  sleep 0.5
}

# expect_caption REGEX STEP: the main window's caption comes to match
# within fifteen seconds.
expect_caption() {
  local want="$1" step="$2" got="" end=$((SECONDS + 15))
  while [ $SECONDS -lt $end ]; do
    got=$(xdotool getwindowname "$main" 2>/dev/null || true)
    grep -Eq "^$want\$" <<<"$got" && { shot "$step"; return 0; }
    sleep 0.3
  done
  shot "$step"
  fail "$step: caption '$got', not /$want/"
  return 1
}

# field N TEXT: TEXT typed into the N-th input field of the panel.
field() {
  local n="$1" text="$2" i
  keys_slow Home
  for i in $(seq "$n"); do
    keys_slow Tab
  done
  type_text "$text"
}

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
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
sleep 2
primary_re="$(regex_quote "$primary")"

# --- General options ---

type_enter "dialog genopt"
if expect_caption "General options" 01_genopt; then
  field 3 " "
  field 4 "x"
  shot 02_typed
  keys_slow Control_R
  expect_caption "$primary_re" 03_stored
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
if expect_caption "Open file" 04_fileopen; then
  field 2 "*.txt"
  keys_slow Control_R
  sleep 1
  expect_caption "Open file" 05_wildcard_refused
  # The refused name is still there; the new one is typed over it.
  field 2 "$name"
  shot 06_name_typed
  keys_slow Control_R
  expect_caption "$(regex_quote "$name").*" 07_opened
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
