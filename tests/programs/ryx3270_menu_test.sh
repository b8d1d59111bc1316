#!/usr/bin/env bash
# ryx3270 started without a file shows its menus, driven with real keys:
#  - the primary menu of the default (legacy) style comes up: the caption is
#    its title, made from ZPRIMETITLE;
#  - option 3 typed under " OPTION ===>" and the 3270 ENTER (right Ctrl)
#    open the utilities sub-menu, END goes back to the primary menu;
#  - the jump "0.f" typed on a menu, and "=3" typed as a command, go
#    straight to their menus; END from a jump's menu shows the primary menu
#    that the jump laid under it;
#  - an option the menu lacks leaves the menu on the screen;
#  - option X ends the program with 0.
# Screenshots of each step go to the test's output folder. The window has
# no child windows: the caption (which every menu sets to its title) tells
# which menu is shown, the screenshots show the rest.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

primary='Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'

start_ryx3270
main=$(wait_window "$started_pid" "$(regex_quote "$primary")" 90) || {
  fail "no primary menu at start-up"
  finish
}
bring_to_front "$main"
sleep 2
shot 01_primary

type_enter "3"
expect_caption "Utilities" 02_option_3

type_enter "end"
expect_caption "$primary" 03_end_back

type_enter "0.f"
expect_caption "Fonts" 04_jump_0f

type_enter "=3"
expect_caption "Utilities" 05_jump_3

type_enter "end"
expect_caption "$primary" 06_end_after_jump

type_enter "q"
sleep 1
expect_caption "$primary" 07_unknown_option

type_enter "x"
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "option X: exit code $exit_code, expected 0"

finish
