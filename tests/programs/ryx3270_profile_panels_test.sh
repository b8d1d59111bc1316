#!/usr/bin/env bash
# ryx3270's editor-options panel and file-profile panels with real keys:
#  - DOWN on a file of 200 numbered lines scrolls by the default amount (a
#    page); D typed in the prefix area of the top line deletes it;
#  - EDITOPTIONS shows the "Editor Options" sheet; E before
#    ScrollModeVertical and choice 2 (HALF) in its editor panel store the
#    new scroll mode; END goes back to the file, and DOWN from the top now
#    scrolls half as far: the second D deletes a line well above the first;
#    SAVE writes the file, which lacks exactly those two lines;
#  - PROFILES shows the "File Profiles" list; NEW leads to the new-profile
#    panel; type ZZT, record format Fixed and ENTER write ZZT.fp into the
#    first profile folder (the installation's USER folder) and show its
#    sheet; E before Caps and choice 2 (ON) save CapsMode=ON into the file
#    at once; END shows the list again, and its screen print lists ZZT.
# The installation gets a drive of its own (R:, the test's output folder).
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive
# The first profile folder, %I\USER: the staged tree names it in lower case,
# and Wine finds it in any case.
profile_file() { find "$work/ryx3270" -maxdepth 2 -iname 'zzt.fp' | head -1; }

for i in $(seq -f '%03g' 1 200); do printf 'line %s\r\n' "$i"; done >"$work/notes.txt"

start_on_output_drive 'notes\.txt.*' 'R:\notes.txt'

# E before list row N, then choice C in the property's editor panel and
# ENTER: back on the sheet.
edit_choice() {
  local row="$1" choice="$2" sheet="$3" step="$4" i
  keys_slow Home
  for ((i = 0; i < row; i++)); do keys_slow Tab; done
  type_text "e"
  keys_slow Control_R
  expect_caption_match 'Edit property' "$step" || return 1
  shot "${step}_editor"
  keys_slow Home Tab
  type_text "$choice"
  keys_slow Control_R
  expect_caption_match "$sheet" "${step}_back"
}

# D in the prefix area of the top line shown.
delete_top_line() {
  keys_slow Home Return
  type_text "d"
  keys_slow Control_R
  sleep 0.5
}

# --- Editor options ---------------------------------------------------------------

type_enter "down"
delete_top_line
type_enter "top"
shot 01_after_page_down

type_enter "editoptions"
expect_caption_match 'Editor Options' 02_editor_options && {
  shot 02_editor_options
  edit_choice 4 2 'Editor Options' 03_scroll_half
  type_enter "end"
}
expect_caption_match 'notes\.txt.*' 04_back_to_file
type_enter "down"
delete_top_line
shot 05_after_half_down
type_enter "save"
sleep 1

mapfile -t missing < <(comm -23 <(seq -f 'line %03g' 1 200) <(tr -d '\r' <"$work/notes.txt" | sort))
if [ "${#missing[@]}" = 2 ]; then
  # The half scroll from the top reached a line well above the one the
  # page scroll reached (without the new mode it would be the next line).
  half=${missing[0]#line }
  page=${missing[1]#line }
  [ $((10#$half)) -gt 1 ] || fail "DOWN did not scroll: line $half was deleted"
  [ $((10#$half + 2)) -lt $((10#$page)) ] ||
    fail "DOWN with HALF scrolled as far as with PAGE: lines $half and $page deleted"
else
  fail "the saved file lacks ${#missing[@]} lines, not 2: ${missing[*]:0:5}"
fi

# --- File profiles ----------------------------------------------------------------

type_enter "profiles"
expect_caption_match 'File Profiles' 06_profile_list
type_enter "new"
if expect_caption_match 'New File Profile' 07_new_profile; then
  keys_slow Home Tab
  type_text "zzt"
  keys_slow Tab
  type_text "2"
  keys_slow Control_R
  if expect_caption_match 'File Profile Options' 08_new_sheet; then
    shot 08_new_sheet
    profile=$(profile_file)
    [ -n "$profile" ] || fail "no ZZT.fp in the installation's user folder"
    tr -d '\r' <"$profile" 2>/dev/null | grep -qx 'Recfm=Fixed' ||
      fail "ZZT.fp is not a Fixed profile: $(head -c 300 "$profile" 2>/dev/null)"
    # The rows of a Fixed profile: FileType, RecordFormat, RecordLength,
    # Bounds, Charset(Disk/Display), Caps, ...
    edit_choice 6 2 'File Profile Options' 09_caps_on
    sleep 0.5
    tr -d '\r' <"$profile" 2>/dev/null | grep -qx 'CapsMode=ON' ||
      fail "CapsMode=ON is not in ZZT.fp: $(head -c 400 "$profile" 2>/dev/null)"
    type_enter "end"
    expect_caption_match 'File Profiles' 10_list_again
    rm -f "$printfile"
    type_enter "print"
    for _ in $(seq 50); do
      [ -s "$printfile" ] && break
      sleep 0.2
    done
    tr -d '\r' <"$printfile" 2>/dev/null | grep -Eq '^ *ZZT *$' ||
      fail "the list's screen print has no row ZZT: $(head -20 "$printfile" 2>/dev/null)"
    cancel_print_box "$started_pid" "$main"
  fi
fi

# Back to the file (END on each panel), END closes it and the program.
for _ in 1 2 3; do
  grep -Eq '^notes\.txt' <<<"$(xdotool getwindowname "$main" 2>/dev/null)" && break
  type_enter "end"
done
keys_slow F3
wait_exit "$started_pid" 60

finish
