#!/usr/bin/env bash
# ryx3270's XCMD panel with real keys: option 6 (Command) of the primary
# menu shows the "External Command" panel, not a message; the 3270 ENTER
# (right Ctrl) on an empty command line keeps the panel with its message on
# the STATUS row; END goes back to the primary menu; SYSTEM typed alone
# shows the panel again, and END and X end the program. No command is run.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

primary='Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'

start_ryx3270
main=$(wait_window "$started_pid" "$(regex_quote "$primary")" 90) || {
  fail "no primary menu at start-up"
  finish
}
bring_to_front "$main"
sleep 2
primary_re="$(regex_quote "$primary")"

# A box of the program would say the panel is missing: none may come up.
no_box() {
  local box
  box=$(other_window "$started_pid" "RYX3270" "$main")
  if [ -n "$box" ]; then
    fail "$1: a message box came up: $(inspect RYX3270 | tr '\n' ' ')"
    keys_to "$box" Return
    refocus_main
  fi
}

type_enter "6"
if expect_caption "External Command" 01_option_6; then
  no_box "option 6"
  # Nothing typed: refused, the panel stays, no box.
  keys_slow Control_R
  sleep 1
  expect_caption "External Command" 02_empty_refused
  no_box "an empty command line"
  keys_slow F3
  expect_caption_match "$primary_re" 03_back_on_menu
fi
no_box "option 6"

type_enter "system"
if expect_caption "External Command" 04_system; then
  keys_slow F3
  expect_caption_match "$primary_re" 05_back_again
fi
no_box "SYSTEM"

type_enter "x"
wait_exit "$started_pid" 60

finish
