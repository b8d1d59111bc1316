#!/usr/bin/env bash
# PRINT on a menu panel writes the screen print: the rows shown, as text,
# into TEMP\$RYXDLMPR.TXT on the drive of the installation. The test gives
# the installation a drive of its own (R:, the test's output folder), so the
# file lands in the output folder. The file then goes to the printer: the
# first print of the session brings up the system's print box, which the
# test cancels, so nothing is printed.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive

primary='Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'
start_on_output_drive "$(regex_quote "$primary")"
if print_screen after_print; then
  # A heading with the caption, then the rows as the screen shows them: the
  # command row first, then the options.
  [ "$(head -1 <<<"$printed")" = " RYX$primary" ] || fail "the heading is '$(head -1 <<<"$printed")'"
  expect_printed_rows 'OPTION ===>' '0 +Settings +Profiles, keys, fonts' '3 +Utilities +File lists' 'X +Exit +Leave the editor'
  rows=$(wc -l <<<"$printed")
  [ "$rows" -ge 20 ] || fail "only $rows rows printed"
  long=$(awk 'length > 200' <<<"$printed" | wc -l)
  [ "$long" -eq 0 ] || fail "$long printed rows are longer than the screen can be"
fi

cancel_print_box "$started_pid" "$main"
run_command "x"
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after X"

finish
