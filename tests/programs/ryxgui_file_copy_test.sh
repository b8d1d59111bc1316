#!/usr/bin/env bash
# Copy from the file list in the real window: C on a file's row opens the
# Copy dialog titled "Copy File or Directory"; a new name typed into its To
# field and Enter copy the file beside itself, byte for byte, and the list,
# shown again, lists the copy. FILESCAN opens the open-file box, which ESC
# leaves. PROJECTLIST lists the projects and opens one.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

folder="$work/files"
mkdir -p "$folder"
printf 'copy me\r\nsecond line\r\n' >"$folder/a_src.txt"
printf 'other\r\n' >"$folder/z_other.txt"
caption_part="File List ($(winpath "$folder"))"
title="Copy File or Directory"

dialog_open() { [ -n "$(inspect "$1" | head -1)" ]; }
dialog_closes() {
  local end=$((SECONDS + 10))
  while [ $SECONDS -lt $end ]; do
    dialog_open "$1" || return 0
    sleep 0.3
  done
  return 1
}

start_ryxgui "$(winpath "$folder")"
pid=$started_pid
main=$(wait_window "$pid" ".*$(regex_quote "$caption_part").*") || { fail "no file-list window"; finish; }
sleep 1

# Row 0 is a_src.txt (no folders in the list).
keys_to "$main" Home Down
type_to "$main" "c"
keys_to "$main" Return
if dialog=$(wait_window "$pid" "$(regex_quote "$title")" 20); then
  sleep 1
  import -window root "$work/copy_dialog.png" 2>/dev/null || true
  # The To field has the focus with its text selected: typing replaces it.
  type_to "$dialog" "b_copy.txt"
  keys_to "$dialog" Return
  dialog_closes "$title" || { fail "Enter did not close the Copy dialog"; keys_to "$dialog" Escape; }
else
  fail "C on a row opened no Copy dialog"
fi
for _ in $(seq 50); do [ -e "$folder/b_copy.txt" ] && break; sleep 0.2; done
sleep 1
import -window root "$work/after_copy.png" 2>/dev/null || true
inspect "$caption_part" >"$work/inspect_after_copy.txt" || true
if [ -e "$folder/b_copy.txt" ]; then
  cmp -s "$folder/a_src.txt" "$folder/b_copy.txt" || fail "the copy differs from its source"
else
  fail "b_copy.txt was not made"
fi
[ -e "$folder/a_src.txt" ] || fail "the source went away on a copy"
# The new file lies in the listed folder: the list read itself again.
grep -q '"b_copy  txt"' "$work/inspect_after_copy.txt" || fail "the list does not show the copy"

# FILESCAN from the command field: the open-file box; ESC leaves it.
keys_to "$main" Home
type_to "$main" "filescan"
keys_to "$main" Return
if box=$(wait_window "$pid" "$(regex_quote "Navigate to directory, select file to SCAN (ESC to cancel)")" 20); then
  sleep 1
  keys_to "$box" Escape
  for _ in $(seq 20); do window_gone "$pid" "Navigate.*" && break; sleep 0.3; done
else
  fail "FILESCAN opened no file box"
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended during FILESCAN"

# PROJECTLIST: the list of projects (one, DEMO, in the user folder); Open
# on it shows the project's files under its own title; ESC closes the
# project and brings the list back, and ESC again leaves it.
printf 'File=%s\r\n' "$(winpath "$folder/a_src.txt")" >"$work/ryxgui/user/DEMO.prj"
keys_to "$main" Home
type_to "$main" "projectlist"
keys_to "$main" Return
if list=$(wait_window "$pid" "Projects" 20); then
  sleep 1
  import -window root "$work/projects.png" 2>/dev/null || true
  inspect "Projects" >"$work/inspect_projects.txt" || true
  # Two project folders: a heading row, then DEMO. A click on the second
  # row chooses it, a click on Open opens it.
  read -r lx ly lw lh < <(awk '$3 == "ListBox" { print $4, $5, $6, $7; exit }' "$work/inspect_projects.txt") || true
  read -r bx by bw bh < <(awk '$3 == "Button" && $NF == "\"&Open\"" { print $4, $5, $6, $7; exit }' "$work/inspect_projects.txt") || true
  [ -n "${lx:-}" ] && [ -n "${bx:-}" ] || { fail "no list or Open button in the Projects dialog"; lx=0 ly=0 bx=0 by=0 bw=0 bh=0; }
  read -r ox oy <<<"$(client_origin "$list" "Projects")"
  xdotool mousemove --sync $((ox + lx + 20)) $((oy + ly + 20)) click 1
  sleep 0.5
  xdotool mousemove --sync $((ox + bx + bw / 2)) $((oy + by + bh / 2)) click 1
  sleep 1
  if box=$(wait_window "$pid" "RYX/QF" 2 2>/dev/null); then
    import -window root "$work/project_message.png" 2>/dev/null || true
    fail "a message instead of the project: see project_message.png"
    keys_to "$box" Return
  fi
  if files=$(wait_window "$pid" "File List for DEMO" 20); then
    sleep 1
    import -window root "$work/project_files.png" 2>/dev/null || true
    keys_to "$files" Escape
    dialog_closes "File List for DEMO" || fail "ESC did not close the project's files"
  else
    fail "Open on DEMO did not show the project's files"
  fi
  if list=$(wait_window "$pid" "Projects" 20); then
    keys_to "$list" Escape
    dialog_closes "Projects" || fail "ESC did not close the list of projects"
  else
    fail "the list of projects did not come back"
  fi
else
  fail "PROJECTLIST showed no list of projects"
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended in the project dialogs"

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
