#!/usr/bin/env bash
# The Window menu as two sessions show it: a session started on a folder
# (its file list) enables the items that work with several sessions once
# a second session runs, and after a file opened from its list is closed
# again the menu names the session, not the file. A session killed drops
# out of the Window menu of the one left.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

folder="$work/files"
mkdir -p "$folder"
long="a_file_whose_rather_long_name_would_widen_any_menu_naming_it.txt"
printf 'one line\r\n' >"$folder/$long"
list_part="File List ($(winpath "$folder"))"

start_ryxgui "$(winpath "$folder")"
first=$started_pid
main=$(wait_window "$first" ".*$(regex_quote "$list_part").*") || { fail "no file list"; finish; }
start_ryxgui
second=$started_pid
second_window=$(wait_window "$second" 'GUI\[2\]') || fail "the second session shows no GUI[2] caption"
# Out of the way of the first session's menu bar.
xdotool windowmove "$second_window" 700 600 2>/dev/null || true
sleep 1

# window_menu NAME: opens the Window menu of the first session, keeps a
# picture of it (NAME.png) and prints its width; Escape closes it.
window_menu() {
  local before w popup=""
  eval "$(xdotool getwindowgeometry --shell "$main")"
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  keys_to "$main" Home
  xdotool mousemove --sync $((X + 228)) $((Y + 10)) click 1
  sleep 1
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort); do
    grep -qx "$w" <<<"$before" || popup="$w"
  done
  if [ -n "$popup" ]; then
    import -window "$popup" "$work/$1.png" 2>/dev/null
    convert "$work/$1.png" -format '%w' info:
  fi
  xdotool key Escape
  sleep 0.5
  xdotool key Escape
  sleep 0.5
}

width=$(window_menu list_menu)
[ -n "$width" ] || { fail "the Window menu did not open"; finish; }
# The first five items (Overlay to Tile Horizontal) in black, not grey.
height=$(convert "$work/list_menu.png" -format '%h' info:)
convert "$work/list_menu.png" -crop "${width}x$((height * 2 / 5))+0+0" +repage "$work/list_items.png"
black=$(colour_pixels "$work/list_items.png" 'rgb(0,0,0)')
[ "$black" -gt 100 ] || fail "with two sessions the Window items of the file list are grey ($black black pixels)"

# E on the file, END back to the list.
keys_to "$main" Home Down
type_to "$main" "e"
keys_to "$main" Return
wait_window "$first" ".*$(regex_quote "$long").*" 20 >/dev/null || fail "E did not open the file"
sleep 1
keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
for _ in $(seq 40); do window_gone "$first" ".*$(regex_quote "$long").*" && break; sleep 0.5; done
window_gone "$first" ".*$(regex_quote "$long").*" || fail "END did not close the file"
sleep 1
after=$(window_menu closed_menu)
[ "${after:-0}" -eq "$width" ] ||
  fail "after the file was closed the Window menu is ${after:-no} pixels wide, $width before it was opened"

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$first" 60
[ "$exit_code" = 0 ] || fail "first session: exit code $exit_code"
close_window "$second_window"
wait_exit "$second" 60
[ "$exit_code" = 0 ] || fail "second session: exit code $exit_code"

# A session killed without leaving (kill -9) drops out of the Window menu of
# the session left: the menu opened after the kill is one item shorter.
start_ryxgui "$(winpath "$folder")"
first=$started_pid
main=$(wait_window "$first" ".*$(regex_quote "$list_part").*") || { fail "no file list for the kill"; finish; }
start_ryxgui
victim=$started_pid
victim_window=$(wait_window "$victim" 'GUI\[2\]') || fail "the session to kill shows no GUI[2] caption"
xdotool windowmove "$victim_window" 700 600 2>/dev/null || true
sleep 2
window_menu two_sessions_menu >/dev/null
two=$(convert "$work/two_sessions_menu.png" -format '%h' info: 2>/dev/null)
kill -9 "$victim"
wait "$victim" 2>/dev/null || true
sleep 2
window_menu after_kill_menu >/dev/null
one=$(convert "$work/after_kill_menu.png" -format '%h' info: 2>/dev/null)
[ -n "$two" ] && [ -n "$one" ] && [ "$one" -lt "$two" ] ||
  fail "after the kill the Window menu is ${one:-no} pixels high, with both sessions ${two:-no}"
keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$first" 60
[ "$exit_code" = 0 ] || fail "the session left after the kill: exit code $exit_code"

finish
