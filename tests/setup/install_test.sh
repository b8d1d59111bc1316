#!/usr/bin/env bash
# install.exe from the built distribution folder, with piped answers, each
# case in a throwaway Wine prefix: the GUI option alone, the 3270 option,
# another folder (manual instructions), the shortcuts of a default install,
# a bad path, a drive root and a folder with files refused, the end of the
# input, a damaged part archive, and a program file of another name.
source "$(dirname "${BASH_SOURCE[0]}")/setup_test_lib.sh"

data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/setup" && pwd)"
stage="$build/stage"

# The listing an installation of OPTION (ryxgui, ryx3270) must have: the
# fixed folders and files, and the shipped files of each part.
expected_listing() {
  local option="$1" fixed folders folder
  fixed="$data/install_gui_fixed.txt"
  folders="bin dialogs help macros profiles"
  if [ "$option" = ryx3270 ]; then
    fixed="$data/install_3270_fixed.txt"
    folders="bin dialogs help macros menus profiles"
  fi
  {
    cat "$fixed"
    for folder in $folders; do
      (cd "$stage/$option/$folder" && find . -type f ! -name '.*' ! -iname '*.PRF' ! -iname '*.TMP' |
        sed "s|^\./|$folder/|")
    done
    # Every staged template, in the installation's lower-case folder of its
    # binding (Windows names are the same in any case).
    (cd "$stage/$option/templates" && find . -mindepth 2 -type f ! -name '.*' |
      sed 's|^\./||' | awk -F/ '{ $1 = tolower($1); print "templates/" $0 }' OFS=/)
  } | LC_ALL=C sort -u
}

check_tree() {
  local installed="$1" option="$2" name="$3"
  expected_listing "$option" > "$work/$name.expected"
  tree_listing "$installed" > "$work/$name.listing"
  diff "$work/$name.expected" "$work/$name.listing" > "$work/$name.diff" ||
    fail "$name: installed tree differs from the expected listing: $(cat "$work/$name.diff")"
  local folder file
  for file in $(cd "$stage/$option/templates" && find . -mindepth 2 -type f ! -name '.*' | sed 's|^\./||'); do
    cmp -s "$stage/$option/templates/$file" "$installed/templates/${file,}" ||
      fail "$name: template $file not installed as templates/${file,}"
  done
  [ -n "$(ls -A "$installed/templates/c")" ] || fail "$name: no C templates installed"
  for folder in bin dialogs help profiles; do
    for file in $(cd "$stage/$option/$folder" && find . -type f ! -name '.*' ! -iname '*.PRF' ! -iname '*.TMP'); do
      cmp -s "$stage/$option/$folder/$file" "$installed/$folder/$file" || fail "$name: $folder/$file differs"
    done
  done
}

gui_dir() { echo "$drive_c/Program Files/VURED40-GUI"; }

# --- Only the GUI option in the distribution: no question about it. ---
new_prefix gui-only
dist_copy "$work/dist-gui" ryx3270.zip
run_console "$work/gui-only.out" '\n\nY\n\n' "$work/dist-gui/install.exe"
out="$work/gui-only.out"
[ "$status" -eq 0 ] || fail "gui-only: exit status $status"
expect_no_text "$out" "Enter interface option"
expect_text "$out" "Installing GUI Interface Option in 'C:\\Program Files\\VURED40-GUI'"
expect_text "$out" "Install directory does not exist, create it? (Y or N) "
expect_text "$out" "Installing BIN files"
expect_text "$out" "Installing TEMPLATES\\C files"
expect_no_text "$out" "Installing MENUS files"
expect_text "$out" "*** RYX/Quillframe 4.0, GUI Interface Option install complete ***"
expect_no_text "$out" "Instructions for manual creation"
expect_text "$out" "Press ENTER to exit"
check_tree "$(gui_dir)" ryxgui gui-only
# The prefix as Wine makes it: the Start Menu and desktop of its shell.
printf '%s\n' 'C:\Program Files\VURED40-GUI' 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\RYXQuillframe-GUI' \
  'C:\users\Public\Desktop\GUI Option.lnk' > "$work/gui-only.list"
cmp -s "$work/gui-only.list" "$(gui_dir)/uninstall.txt" ||
  fail "gui-only: uninstall.txt holds $(cat "$(gui_dir)/uninstall.txt")"

# --- Both options: a wrong answer, then 3270. ---
new_prefix t3270
run_console "$work/t3270.out" '\nxyz\n3270\n\nY\n\n' "$dist/install.exe"
out="$work/t3270.out"
[ "$status" -eq 0 ] || fail "3270: exit status $status"
expect_text "$out" "Enter interface option, 'GUI' or '3270': "
expect_text "$out" "'xyz' is not a valid interface option"
expect_text "$out" "Installing 3270 Interface Option in 'C:\\Program Files\\VURED40-3270'"
expect_text "$out" "Installing MENUS files"
expect_text "$out" "*** RYX/Quillframe 4.0, 3270 Interface Option install complete ***"
check_tree "$drive_c/Program Files/VURED40-3270" ryx3270 t3270
[ -f "$drive_c/Program Files/VURED40-3270/menus/legacy.mnu" ] || fail "3270: no menus unpacked"

# --- Another folder, with a Start Menu: folder made, no shortcuts, the
#     manual instructions in two parts. "gui" in lower case is taken. ---
new_prefix other
mkdir -p "$drive_c/windows/Start Menu/Programs" "$drive_c/windows/Desktop"
run_console "$work/other.out" '\ngui\nC:\\Apps\\Ryx Editor\nY\n\n\n' "$dist/install.exe"
out="$work/other.out"
[ "$status" -eq 0 ] || fail "other folder: exit status $status"
check_tree "$drive_c/Apps/Ryx Editor" ryxgui other
start="$drive_c/windows/Start Menu/Programs/RYXQuillframe-GUI"
[ -d "$start" ] || fail "other folder: no Start Menu folder"
[ -z "$(ls -A "$start" 2>/dev/null)" ] || fail "other folder: shortcuts were made: $(ls "$start")"
[ -z "$(ls -A "$drive_c/windows/Desktop")" ] || fail "other folder: a desktop shortcut was made"
printf 'C:\\Apps\\Ryx Editor\nC:\\Windows\\Start Menu\\Programs\\RYXQuillframe-GUI\n' > "$work/other.list"
cmp -s "$work/other.list" "$drive_c/Apps/Ryx Editor/uninstall.txt" ||
  fail "other folder: uninstall.txt: $(cat "$drive_c/Apps/Ryx Editor/uninstall.txt")"
expect_text "$out" "----- Instructions for manual creation of Desktop Shortcut -----"
expect_text "$out" "       C:\\Apps\\Ryx Editor\\bin\\ryxgui.exe"
expect_text "$out" "3) Rename the shortcut to:  VURED 4.0G"
expect_text "$out" "5) Press ENTER to continue after the above steps have been completed."
expect_text "$out" "----- Instructions for manual creation of Start Menu entries -----"
expect_text "$out" "       C:\\Windows\\Start Menu\\Programs\\RYXQuillframe-GUI"
expect_text "$out" "       C:\\Apps\\Ryx Editor\\uninstall.exe"
expect_text "$out" "6) Rename the shortcut to:  Uninstall 4.0G"
[ ! -e "$drive_c/Apps/Ryx Editor/temp" ] || fail "other folder: the work folder stayed"

# --- The default folder with a Start Menu and a desktop: the shortcuts,
#     an older desktop shortcut replaced, three lines in the list. ---
new_prefix shortcuts
mkdir -p "$drive_c/windows/Start Menu/Programs" "$drive_c/windows/Desktop"
printf 'old' > "$drive_c/windows/Desktop/VURED 4.0G.lnk"
run_console "$work/shortcuts.out" '\nGUI\n\nY\n\n' "$dist/install.exe"
[ "$status" -eq 0 ] || fail "shortcuts: exit status $status"
start="$drive_c/windows/Start Menu/Programs/RYXQuillframe-GUI"
cmp -s "$dist/GUI Option.lnk" "$start/GUI Option.lnk" || fail "shortcuts: no program shortcut in the Start Menu"
cmp -s "$dist/Uninstall 4.0G.lnk" "$start/Uninstall 4.0G.lnk" || fail "shortcuts: no uninstall shortcut"
cmp -s "$dist/GUI Option.lnk" "$drive_c/windows/Desktop/GUI Option.lnk" || fail "shortcuts: no desktop shortcut"
[ ! -e "$drive_c/windows/Desktop/VURED 4.0G.lnk" ] || fail "shortcuts: the older shortcut stayed"
printf '%s\n' 'C:\Program Files\VURED40-GUI' 'C:\Windows\Start Menu\Programs\RYXQuillframe-GUI' \
  'C:\Windows\Desktop\GUI Option.lnk' > "$work/shortcuts.list"
cmp -s "$work/shortcuts.list" "$(gui_dir)/uninstall.txt" || fail "shortcuts: uninstall.txt: $(cat "$(gui_dir)/uninstall.txt")"
expect_no_text "$work/shortcuts.out" "Instructions for manual creation"
grep -qaF 'C:\Program Files\VURED40-GUI\bin\ryxgui.exe' "$dist/GUI Option.lnk" || fail "the GUI shortcut names no program"

# --- A bad path, a drive root, a folder holding files: each refused and
#     the default offered again; then the end of the input. ---
new_prefix refused
mkdir -p "$drive_c/Busy/sub"
printf 'the user'"'"'s file\n' > "$drive_c/Busy/sub/notes.txt"
run_console "$work/refused.out" '\nGUI\nrelative\\path\nC:\\\nC:\\Busy\n' "$dist/install.exe"
out="$work/refused.out"
[ "$status" -ne 0 ] || fail "refused: exit status 0 at the end of the input"
expect_text "$out" "    relative\\path"
expect_text "$out" "is not a valid path, correct form is:    drive:\\..."
expect_text "$out" "is a drive root; install into a folder below it."
expect_text "$out" "already holds files; install into a new or empty folder."
expect_text "$out" "End of input: install ended, nothing more was done."
[ "$(grep -c "Installing GUI Interface Option in 'C:\\\\Program Files\\\\VURED40-GUI'" "$out")" -eq 4 ] ||
  fail "refused: the default was not offered again after each refusal"
[ ! -e "$(gui_dir)" ] || fail "refused: something was installed"
[ "$(tree_listing "$drive_c/Busy")" = "$(printf 'sub\nsub/notes.txt')" ] || fail "refused: the busy folder changed"

# --- The end of the input at the first prompt and at the option. ---
run_console "$work/eof1.out" '' "$dist/install.exe"
[ "$status" -ne 0 ] || fail "eof at the first prompt: exit status 0"
expect_text "$work/eof1.out" "End of input: install ended, nothing more was done."
run_console "$work/eof2.out" '\n' "$dist/install.exe"
expect_text "$work/eof2.out" "End of input: install ended, nothing more was done."
[ "$(grep -c "Enter interface option" "$work/eof2.out")" -eq 1 ] || fail "eof at the option: asked more than once"
run_console "$work/no.out" '\nGUI\n\nN\n\n' "$dist/install.exe"
[ "$status" -ne 0 ] || fail "answer N: exit status 0"
[ ! -e "$(gui_dir)" ] || fail "answer N: the folder was made"

# --- A work folder of its own: an empty "temp" already in the install
#     folder is neither used nor removed. ---
new_prefix fresh
mkdir -p "$drive_c/Apps/Fresh/temp"
run_console "$work/fresh.out" '\nGUI\nC:\\Apps\\Fresh\n\n' "$dist/install.exe"
[ "$status" -eq 0 ] || fail "fresh: exit status $status: $(tail -5 "$work/fresh.out")"
expect_no_text "$work/fresh.out" "create it?"
[ -d "$drive_c/Apps/Fresh/temp" ] || fail "fresh: the folder temp that was there went"
[ ! -e "$drive_c/Apps/Fresh/temp2" ] || fail "fresh: the work folder stayed"
(cd "$drive_c/Apps/Fresh" && rmdir temp) && check_tree "$drive_c/Apps/Fresh" ryxgui fresh

# --- A damaged part archive, a truncated and an empty master archive: the
#     install fails and says so, and leaves nothing behind, in a folder it
#     made and in an empty folder that was there; a retry with a sound
#     distribution is taken. ---
mkdir -p "$work/master"
(cd "$work/master" && unzip -q "$dist/ryxgui.zip")
size=$(stat -c %s "$work/master/bin.zip")
printf '\xff\xff\xff\xff\xff\xff\xff\xff' | dd of="$work/master/bin.zip" bs=1 seek=$((size / 2)) conv=notrunc status=none
dist_copy "$work/dist-damaged" ryx3270.zip ryxgui.zip
(cd "$work/master" && zip -q -0 "$work/dist-damaged/ryxgui.zip" ./*.zip)
dist_copy "$work/dist-truncated" ryx3270.zip
head -c $(($(stat -c %s "$dist/ryxgui.zip") / 2)) "$dist/ryxgui.zip" > "$work/dist-truncated/ryxgui.zip"
dist_copy "$work/dist-empty" ryx3270.zip
: > "$work/dist-empty/ryxgui.zip"
failed_cases=(
  # name      distribution  folder answer         folder (below drive_c)      existed before
  "damaged    dist-damaged  \n                    Program_Files/VURED40-GUI   no"
  "truncated  dist-truncated C:\\Apps\\New\\Deep  Apps/New/Deep               no"
  "empty      dist-empty    C:\\Apps\\Ready       Apps/Ready                  yes"
)
for row in "${failed_cases[@]}"; do
  read -r name from answer folder existed <<< "$row"
  [ "$answer" = '\n' ] && answer=''
  answer="${answer//\\/\\\\}"
  folder="${folder//_/ }"
  new_prefix "$name"
  [ "$existed" = yes ] && mkdir -p "$drive_c/$folder"
  create='Y\n'
  [ "$existed" = yes ] && create=''
  run_console "$work/$name.out" "\\n${answer}\\n${create}\\n" "$work/$from/install.exe"
  [ "$status" -eq 255 ] || fail "$name: exit status $status"
  expect_text "$work/$name.out" "Unable to unpack"
  expect_no_text "$work/$name.out" "install complete"
  expect_text "$work/$name.out" "Removed what this install had made in "
  expect_text "$work/$name.out" "Press ENTER to exit"
  if [ "$existed" = yes ]; then
    [ -d "$drive_c/$folder" ] && [ -z "$(tree_listing "$drive_c/$folder")" ] ||
      fail "$name: left in the folder: $(tree_listing "$drive_c/$folder" 2>&1 | head -5)"
  else
    [ ! -e "$drive_c/$folder" ] || fail "$name: left behind: $(tree_listing "$drive_c/$folder" | head -5)"
    [ ! -e "$drive_c/Apps" ] || [ "$name" != truncated ] || fail "$name: the path levels it made stayed"
  fi
  run_console "$work/$name-retry.out" "\\n${answer}\\n${create}\\n" "$work/dist-gui/install.exe"
  [ "$status" -eq 0 ] || fail "$name: retry: exit status $status: $(tail -5 "$work/$name-retry.out")"
  expect_no_text "$work/$name-retry.out" "already holds files"
  check_tree "$drive_c/$folder" ryxgui "$name-retry"
done

# --- The program under another name finds its distribution folder. ---
new_prefix renamed
dist_copy "$work/dist-renamed" ryx3270.zip
mv "$work/dist-renamed/install.exe" "$work/dist-renamed/setup-ryx.exe"
run_console "$work/renamed.out" '\n\nY\n\n' "$work/dist-renamed/setup-ryx.exe"
[ "$status" -eq 0 ] || fail "renamed: exit status $status"
check_tree "$(gui_dir)" ryxgui renamed

finish
