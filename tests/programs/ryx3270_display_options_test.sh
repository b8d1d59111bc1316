#!/usr/bin/env bash
# ryx3270's display options survive a restart, driven with real keys:
#  - "dialog displayopt" on the primary menu and the 3270 ENTER (right Ctrl)
#    show the Display options panel;
#  - an X typed into the switch of the legend rows and into the switch of
#    the Shift row, and choice 2 of the key labels, then the 3270 ENTER,
#    take the settings: the panel goes and the primary menu comes back with
#    the legend rows at the foot of the screen;
#  - option X ends the program; its profile holds the three settings;
#  - started again, the panel shows them, and the 3270 ENTER without a
#    change stores them as they were: after the second end the profile
#    still holds them;
#  - each of the other settings panels opens from the primary menu by its
#    DIALOG command (the font faces by FONTSET DISPLAY) and END (F3) leaves
#    it for the primary menu again;
#  - the menu style panel switches the primary menu to the modern style
#    and back.
# Screenshots of each step go to the test's output folder.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

primary='Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'

# start_and_wait: the program without a file, its primary menu up.
start_and_wait() {
  start_ryx3270
  main=$(wait_window "$started_pid" "$(regex_quote "$primary")" 90) || {
    fail "no primary menu at start-up"
    finish
  }
  bring_to_front "$main"
  sleep 2
}

# stop_with_x STEP: option X ends the program with 0.
stop_with_x() {
  type_enter "x"
  wait_exit "$started_pid" 60
  [ "$exit_code" = 0 ] || fail "$1: exit code $exit_code, expected 0"
}

# expect_settings STEP: the saved profile holds the three settings.
expect_settings() {
  local step="$1" line
  [ -s "$profile" ] || { fail "$step: no profile at $profile"; return; }
  for line in 'ZPFSHOW,TRUE' 'ZPFSHOW.SHIFT,TRUE' 'ZPFSHOW.STYLE,Labels' 'ZPFSHOW.BASE,TRUE' 'ZPFSHOW.ALT,FALSE'; do
    tr -d '\r' <"$profile" | grep -qx "$(regex_quote "$line")" ||
      fail "$step: the profile has no line '$line': $(tr -d '\r' <"$profile" | grep '^ZPFSHOW' | tr '\n' '|')"
  done
}

start_and_wait
shot 01_primary

type_enter "dialog displayopt"
expect_caption "Display options" 02_panel || { stop_with_x "no panel"; finish; }
field 1 "x"
field 3 "x"
field 6 "2"
shot 03_typed
keys_slow Control_R
expect_caption "$primary" 04_applied
stop_with_x "first run"
expect_settings "after the first run"

start_and_wait
shot 05_restarted
type_enter "dialog displayopt"
expect_caption "Display options" 06_panel_again || { stop_with_x "no panel after the restart"; finish; }
keys_slow Control_R
expect_caption "$primary" 07_applied_again

step=8
while IFS='|' read -r command title; do
  type_enter "$command"
  if expect_caption "$title" "$(printf '%02d' $step)_${command// /_}"; then
    keys_slow F3
    expect_caption "$primary" "$(printf '%02d' $step)_${command// /_}_end" || break
  else
    break
  fi
  step=$((step + 1))
done <<'PANELS'
dialog about|About RYX3270
dialog addpath|Add a folder to the multi-path list
dialog aliascmd|Command aliases
dialog aeditcmd|New command alias
dialog aliasprf|Profile aliases
dialog aeditprf|Profile alias
dialog backup|Backup folders
dialog drivlist|Drive list
dialog flstopen|Open a file list
fontset DISPLAY|Font Faces for DISPLAY
dialog enterkey|Enter keys
dialog menustyle|Menu style
dialog norecord|Commands not recorded
dialog newcmdname|Command not recorded
PANELS

# The menu style: choice 2 and the 3270 ENTER go back to the primary menu
# in the modern style; choice 1 brings the legacy one back.
modern='Primary Menu (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'
type_enter "dialog menustyle"
if expect_caption "Menu style" 30_menustyle; then
  field 1 "2"
  keys_slow Control_R
  expect_caption "$modern" 31_modern_menu
  type_enter "dialog menustyle"
  expect_caption "Menu style" 32_menustyle_again && field 1 "1" && keys_slow Control_R
  expect_caption "$primary" 33_legacy_menu
fi

stop_with_x "second run"
expect_settings "after the second run"

finish
