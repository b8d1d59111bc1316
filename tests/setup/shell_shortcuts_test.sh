#!/usr/bin/env bash
# Install, uninstall and install again in a Wine prefix as Wine makes it,
# which has none of the Start Menu and desktop folders of older Windows:
# the Start Menu entries and the desktop shortcut go where the prefix's
# shell shows them, uninstall removes them, and the second install into
# the folder the uninstall left takes it and makes them again.
source "$(dirname "${BASH_SOURCE[0]}")/setup_test_lib.sh"

new_prefix shell
dir="$drive_c/Program Files/VURED40-GUI"
start="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
desktop="$drive_c/users/Public/Desktop"
[ -d "$start" ] && [ -d "$desktop" ] || { fail "the prefix has no shell folders at $start and $desktop"; finish; }
[ ! -e "$drive_c/windows/Start Menu" ] || fail "the prefix has an older Windows Start Menu"

check_installed() {
  local name="$1" out="$2"
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(tail -5 "$out")"
  expect_text "$out" "Installing BIN files"
  expect_text "$out" "*** RYX/Quillframe 4.0, GUI Interface Option install complete ***"
  expect_no_text "$out" "already holds files"
  cmp -s "$dist/GUI Option.lnk" "$start/RYXQuillframe-GUI/GUI Option.lnk" || fail "$name: no program shortcut in the Start Menu"
  cmp -s "$dist/Uninstall 4.0G.lnk" "$start/RYXQuillframe-GUI/Uninstall 4.0G.lnk" || fail "$name: no uninstall shortcut"
  cmp -s "$dist/GUI Option.lnk" "$desktop/GUI Option.lnk" || fail "$name: no desktop shortcut"
  printf '%s\n' 'C:\Program Files\VURED40-GUI' 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\RYXQuillframe-GUI' \
    'C:\users\Public\Desktop\GUI Option.lnk' > "$work/$name.list"
  cmp -s "$work/$name.list" "$dir/uninstall.txt" || fail "$name: uninstall.txt: $(cat "$dir/uninstall.txt")"
}

run_console "$work/first.out" '\nGUI\n\nY\n\n' "$dist/install.exe"
check_installed first "$work/first.out"

printf 'ZCMDLINE,TRUE\n' > "$dir/profiles/RYXGUI.PRF"
run_console "$work/uninstall.out" '\n' "$dir/uninstall.exe"
[ "$status" -eq 0 ] || fail "uninstall: exit status $status"
expect_text "$work/uninstall.out" "RYX/Quillframe 4.0 uninstall complete"
expect_no_text "$work/uninstall.out" "Skipping"
[ ! -e "$start/RYXQuillframe-GUI" ] || fail "uninstall: the Start Menu folder stayed"
[ ! -e "$desktop/GUI Option.lnk" ] || fail "uninstall: the desktop shortcut stayed"

# The folder holds the kept profile and uninstall.exe: offered and taken.
run_console "$work/second.out" '\nGUI\n\n\n' "$dist/install.exe"
check_installed second "$work/second.out"
[ "$(cat "$dir/profiles/RYXGUI.PRF")" = 'ZCMDLINE,TRUE' ] || fail "second: the kept profile was replaced"
finish
