#!/usr/bin/env bash
# uninstall.exe after an install of the GUI option with its shortcuts: the
# tree goes but the main profile stays, the Start Menu folder and desktop
# shortcut go, list lines outside the installation are left alone, a new
# install takes the kept profile up again, dot files stay, and without its
# list it only says so.
source "$(dirname "${BASH_SOURCE[0]}")/setup_test_lib.sh"

new_prefix uninstall
mkdir -p "$drive_c/windows/Start Menu/Programs" "$drive_c/windows/Desktop"
dir="$drive_c/Program Files/VURED40-GUI"
run_console "$work/install.out" '\nGUI\n\nY\n\n' "$dist/install.exe"
[ "$status" -eq 0 ] || { fail "install: exit status $status"; finish; }

printf 'ZCMDLINE,TRUE\n' > "$dir/profiles/RYXGUI.PRF"
printf 'a file of the user\n' > "$dir/profiles/mine.fp"
mkdir -p "$drive_c/Victim"
printf 'keep me\n' > "$drive_c/Victim/data.txt"
# Lines no install writes: they must be left alone.
printf '%s\n' 'C:\Victim' 'C:\' 'C:\Program Files' 'C:\Program Files\VURED40-GUI\..' >> "$dir/uninstall.txt"

run_console "$work/uninstall.out" '\n' "$dir/uninstall.exe"
out="$work/uninstall.out"
[ "$status" -eq 0 ] || fail "uninstall: exit status $status"
expect_text "$out" "*** Uninstalling RYX/Quillframe 4.0 ***"
expect_text "$out" "Uninstalling directory 'C:\\Program Files\\VURED40-GUI'"
expect_text "$out" "Preserving file 'C:\\Program Files\\VURED40-GUI\\profiles\\RYXGUI.PRF'"
expect_text "$out" "Uninstalling directory 'C:\\Windows\\Start Menu\\Programs\\RYXQuillframe-GUI'"
expect_text "$out" "Uninstalling file 'C:\\Windows\\Desktop\\GUI Option.lnk'"
expect_text "$out" "Skipping 'C:\\Victim': not part of this installation"
expect_text "$out" "Skipping 'C:\\': not part of this installation"
expect_text "$out" "Skipping 'C:\\Program Files': not part of this installation"
expect_text "$out" "RYX/Quillframe 4.0 uninstall complete"
expect_text "$out" "Press ENTER to exit"
# uninstall.exe cannot delete itself while it runs; everything else of the
# tree but the kept profile goes.
left="$(tree_listing "$dir" | grep -v '^uninstall.exe$' || true)"
[ "$left" = "$(printf 'profiles\nprofiles/RYXGUI.PRF')" ] || fail "uninstall: left in the folder: $left"
[ "$(cat "$dir/profiles/RYXGUI.PRF")" = 'ZCMDLINE,TRUE' ] || fail "uninstall: the profile changed"
[ ! -e "$drive_c/windows/Start Menu/Programs/RYXQuillframe-GUI" ] || fail "uninstall: the Start Menu folder stayed"
[ ! -e "$drive_c/windows/Desktop/GUI Option.lnk" ] || fail "uninstall: the desktop shortcut stayed"
[ "$(cat "$drive_c/Victim/data.txt")" = 'keep me' ] || fail "uninstall: a folder outside was touched"
[ -d "$drive_c/Program Files" ] || fail "uninstall: Program Files went"

# A new install into the same folder takes up the kept profile.
run_console "$work/reinstall.out" '\nGUI\n\n\n' "$dist/install.exe"
[ "$status" -eq 0 ] || fail "reinstall: exit status $status: $(tail -5 "$work/reinstall.out")"
expect_no_text "$work/reinstall.out" "already holds files"
[ "$(cat "$dir/profiles/RYXGUI.PRF")" = 'ZCMDLINE,TRUE' ] || fail "reinstall: the kept profile was replaced"

# Dot files are neither deleted nor descended into; their folder stays. A
# line naming a file that is gone is reported as a file.
mkdir -p "$dir/help/.cache"
printf 'x' > "$dir/help/.cache/item"
printf 'x' > "$dir/help/.note"
rm -f "$drive_c/windows/Desktop/GUI Option.lnk"
run_console "$work/dots.out" '\n' "$dir/uninstall.exe"
expect_text "$work/dots.out" "Uninstalling file 'C:\\Windows\\Desktop\\GUI Option.lnk'"
left="$(tree_listing "$dir" | grep -v '^uninstall.exe$' || true)"
[ "$left" = "$(printf 'help\nhelp/.cache\nhelp/.cache/item\nhelp/.note\nprofiles\nprofiles/RYXGUI.PRF')" ] ||
  fail "dots: left in the folder: $left"

# Without its list it says so and ends without waiting.
rm -f "$dir/uninstall.txt"
run_console "$work/nolist.out" '' "$dir/uninstall.exe"
expect_text "$work/nolist.out" "Unable to open list of file names to be uninstalled."
expect_no_text "$work/nolist.out" "Press ENTER to exit"
expect_no_text "$work/nolist.out" "Uninstalling RYX"
[ -d "$dir/profiles" ] || fail "nolist: something was removed"

finish
