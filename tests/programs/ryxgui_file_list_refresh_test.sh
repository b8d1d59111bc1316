#!/usr/bin/env bash
# ryxgui's file list follows the files the editor writes:
#  - E on b_edit.txt and SAVEAS of a new name in the listed folder, then
#    END: the list shows the new file;
#  - E on b_edit.txt, a CHANGE that makes it longer and END (which saves
#    it): back in the list, the file shows its new size without REFRESH;
#  - E on b_edit.txt and each of CREATE (a new file) and REPLACE (a.txt)
#    with the C line command on its line, and EXPORT (a new file) of SELECT
#    ALL, then END: the list shows each written file with the size of what
#    was written.
# The names are read from the list's window, the sizes from its LISTTOFILE
# listing.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

folder="$work/files"
mkdir -p "$folder"
printf 'first\r\n' >"$folder/a.txt"
printf 'edit me\r\n' >"$folder/b_edit.txt"
caption_part="File List ($(winpath "$folder"))"

# The name pane of row n (0-based): the first static after the row's
# line-command field (control id 7 + n).
row_name() {
  inspect "$1" | awk -v id="$((7 + $2))" 'found { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print; exit } $2 == id && $3 == "Edit" { found = 1 }'
}

# Answers a message or question box of the program with Return, when one
# comes up within a few seconds.
answer_box() {
  local box
  box=$(wait_window "$pid" "RYX/QF" 6) || return 0
  sleep 0.5
  keys_to "$box" Return
  for _ in $(seq 20); do window_gone "$pid" "RYX/QF" && break; sleep 0.3; done
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
}

# command TEXT: TEXT typed into the command field and Return.
command() {
  keys_to "$main" Home
  type_to "$main" "$1"
  keys_to "$main" Return
}

# list_to_file NAME: LISTTOFILE writes the list's rows into NAME beside the
# folder; they are left in $listing.
list_to_file() {
  listing=""
  command "listtofile $(winpath "$work/$1")"
  answer_box
  for _ in $(seq 50); do
    [ -s "$work/$1" ] && break
    sleep 0.2
  done
  [ -s "$work/$1" ] || { fail "LISTTOFILE wrote no $1"; return 1; }
  listing=$(tr -d '\r' <"$work/$1")
}

# Opens row 1 (b_edit.txt) with E.
edit_row_1() {
  keys_to "$main" Home Down Down
  type_to "$main" "e"
  keys_to "$main" Return
  wait_window "$pid" ".*b_edit\\.txt.*" 20 >/dev/null || { fail "E did not open b_edit.txt"; finish; }
  sleep 1
}

start_ryxgui "$(winpath "$folder")"
pid=$started_pid
main=$(wait_window "$pid" ".*$(regex_quote "$caption_part").*") || { fail "no file-list window"; finish; }
sleep 1

# SAVEAS under a new name in the listed folder; END comes back to a list
# that holds the new file.
edit_row_1
command "saveas $(winpath "$folder/c_new.txt")"
answer_box
wait_window "$pid" ".*c_new\\.txt.*" 20 >/dev/null || fail "SAVEAS did not take the new name"
[ -s "$folder/c_new.txt" ] || fail "SAVEAS wrote no c_new.txt"
command "end"
answer_box
wait_window "$pid" ".*$(regex_quote "$caption_part").*" 20 >/dev/null || { fail "END after SAVEAS did not come back to the list"; finish; }
sleep 1
[ "$(row_name "$caption_part" 2)" = "c_new  txt" ] || fail "row 2 after SAVEAS: '$(row_name "$caption_part" 2)'"

# b_edit.txt (still row 1) grows from 9 to 18 bytes; END saves it (after
# its question, when the settings ask one). The list, which is not read
# again, shows the new size.
edit_row_1
command "change edit 'edit and more'"
command "end"
answer_box
wait_window "$pid" ".*$(regex_quote "$caption_part").*" 20 >/dev/null || { fail "END did not come back to the list"; finish; }
sleep 1
[ "$(stat -c %s "$folder/b_edit.txt")" = 18 ] || fail "END did not save b_edit.txt: $(od -c "$folder/b_edit.txt" | head -2)"

# listed_size BASE: the size the listing ($listing) shows for BASE.txt (the
# name and its extension may stand in columns of their own).
listed_size() {
  grep -E "^$1( +txt|\.txt) " <<<"$listing" | head -1 | sed -E "s/^$1( +txt|\.txt) +//" | awk '{print $1}'
}

if list_to_file listing.lst; then
  [ "$(listed_size b_edit)" = 18 ] || fail "the list shows b_edit.txt as: $(grep -E '^b_edit' <<<"$listing")"
fi

# Each writer over the whole of b_edit.txt (18 bytes now); END comes back
# to a list that shows the written file at its new size.
for writer in "create d_create.txt:d_create" "replace a.txt:a" "export e_export.txt:e_export"; do
  command=${writer%%:*}
  base=${writer#*:}
  # The list that comes back without re-reading stands where the last
  # line command left it.
  command "top"
  edit_row_1
  if [ "${command%% *}" = export ]; then
    command "select all"
    command "$command"
  else
    # CREATE and REPLACE wait for their block: the line command C on line 1
    # (Tab from the command field reaches the top row's prefix area).
    command "$command"
    keys_to "$main" Home Tab Down
    type_to "$main" "c"
    keys_to "$main" Return
  fi
  answer_box
  for _ in $(seq 25); do
    [ "$(stat -c %s "$folder/$base.txt" 2>/dev/null)" = 18 ] && break
    sleep 0.2
  done
  [ "$(stat -c %s "$folder/$base.txt" 2>/dev/null)" = 18 ] || fail "$command wrote: $(od -c "$folder/$base.txt" 2>/dev/null | head -2)"
  command "end"
  answer_box
  wait_window "$pid" ".*$(regex_quote "$caption_part").*" 20 >/dev/null || { fail "END after $command did not come back to the list"; finish; }
  sleep 1
  rm -f "$work/after_${base}.lst"
  if list_to_file "after_${base}.lst"; then
    [ "$(listed_size "$base")" = 18 ] || fail "after $command the list shows $base.txt as: '$(grep -E "^$base" <<<"$listing")'"
  fi
done

finish
