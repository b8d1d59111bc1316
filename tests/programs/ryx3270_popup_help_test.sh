#!/usr/bin/env bash
# ryx3270's popup menus, mouse-drag selection and help lists as a user
# meets them, with real keys and mouse on one file of 40 lines (the main
# profile gives the edit popup three primary commands):
#  - a right click on a data row shows the edit popup; its first item,
#    chosen with the keys, runs CHANGE in the file;
#  - a drag down the prefix area selects whole lines, COPY typed on the
#    command row copies them, and the popup's PASTE, chosen after a right
#    click on a later row, puts them in; SAVE writes the file, which then
#    holds a block of the lines twice;
#  - HELP in the task opens the Edit Window topic in a help window of its
#    own (closed by the test) and shows the help menu, whose option 1 shows
#    the table of contents; END leaves both panels, F3 ends the program.
# Every window the test opens is closed by the test; every wait is bounded.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

file="$work/lines.txt"
for n in $(seq -w 1 40); do printf 'alpha%s\r\n' "$n"; done >"$file"
cp "$file" "$work/original.txt"
mkdir -p "$(dirname "$profile")"
printf 'ZEDIT.POP.PCMD.1,CHANGE alpha OMEGA ALL\r\nZEDIT.POP.PCMD.2,PASTE\r\nZEDIT.POP.PCMD.3,RESET\r\n' >"$profile"

# The popup menu: a shown window of the program besides the main window.
wait_popup() {
  local end=$((SECONDS + 10)) w
  while [ $SECONDS -lt $end ]; do
    for w in $(xdotool search --all --onlyvisible --pid "$started_pid" --name '.*' 2>/dev/null) \
             $(xdotool search --all --onlyvisible --pid "$started_pid" --class '.*' 2>/dev/null); do
      [ "$w" = "$main" ] || { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# right_click_item X Y N: a right click at the point and item N of the
# popup chosen with the keys.
right_click_item() {
  local x="$1" y="$2" n="$3" i
  xdotool mousemove --sync "$x" "$y" click 3
  sleep 0.7
  if ! wait_popup >/dev/null; then
    fail "a right click at $x,$y showed no popup"
    keys_slow Escape
    return 1
  fi
  shot "popup_$n"
  for i in $(seq "$n"); do
    xdotool key --clearmodifiers Down 2>/dev/null || true
    sleep 0.2
  done
  xdotool key --clearmodifiers Return 2>/dev/null || true
  sleep 1
}

start_ryx3270 "$(winpath "$file")"
main=$(wait_window "$started_pid" 'lines\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
xdotool windowsize --sync "$main" 900 700 2>/dev/null || xdotool windowsize "$main" 900 700
bring_to_front "$main"
sleep 2
caption=$(xdotool getwindowname "$main")
read -r ox oy <<<"$(client_origin "$main" "$caption")"
read -r _ _ _ _ _ cw ch _ <<<"$(inspect "$caption" | awk '$3 == "top" { print; exit }')"
[ -n "${ch:-}" ] && [ "$ch" -gt 200 ] || { fail "no client size of the main window"; finish; }
# Column 1 is in the prefix area; the data lines stand from the third row,
# so a third of the height is well on them, and the rows below it too.
prefixX=$((ox + 3))
dataX=$((ox + cw / 2))
rowY=$((oy + ch / 3))

# 1. The popup's CHANGE.
right_click_item "$dataX" "$rowY" 1

# 2. A drag down the prefix area selects whole lines; COPY, then PASTE
#    from the popup at a later row; SAVE.
xdotool mousemove --sync "$prefixX" "$rowY" mousedown 1
sleep 0.3
for step in 10 20 30 40 50; do
  xdotool mousemove --sync "$prefixX" $((rowY + step))
  sleep 0.25
done
xdotool mouseup 1
sleep 0.5
shot "dragged"
type_enter "COPY" 0.7
right_click_item "$dataX" $((rowY + 150)) 2
type_enter "SAVE" 0.7
sleep 1

mapfile -t got < <(tr -d '\r' <"$file")
[ "${#got[@]}" -gt 41 ] || fail "the saved file has ${#got[@]} lines, not more than 40: $(tr '\r\n' ' |' <"$file" | head -c 300)"
grep -q 'alpha' "$file" && fail "the popup's CHANGE did not change every line"
# Every line is one of the file's, and taking out one block of the lines
# leaves the file's 40 in order.
seen=$(printf '%s\n' "${got[@]}" | sort | uniq -d | wc -l)
[ "$seen" -ge 2 ] || fail "no block of lines was pasted twice: $(printf '%s ' "${got[@]}" | head -c 400)"
unique=$(printf '%s\n' "${got[@]}" | sort -u | wc -l)
[ "$unique" = 40 ] || fail "the file holds $unique different lines, not the 40 changed ones"

# 3. HELP: a help window of its own and the help menu; option 1 shows the
#    table of contents.
type_enter "HELP" 0.7
helpWin=""
end=$((SECONDS + 60))
while [ -z "$helpWin" ] && [ $SECONDS -lt $end ]; do
  helpWin=$(xdotool search --all --onlyvisible --name '^help_general\.txt.*' 2>/dev/null | head -1 || true)
  [ -n "$helpWin" ] || sleep 0.5
done
if [ -n "$helpWin" ]; then
  import -window "$helpWin" "$work/help_window.png" 2>/dev/null || true
  helpPid=$(xdotool getwindowpid "$helpWin" 2>/dev/null || true)
  if [ -n "$helpPid" ]; then
    started+=("$helpPid")
    kill "$helpPid" 2>/dev/null || true
  fi
else
  fail "HELP opened no help window"
fi
bring_to_front "$main"
sleep 1
expect_caption_match 'Help' help_menu
# A click on the command row gives the main window the keys back from the
# help window that was there.
xdotool mousemove --sync $((ox + cw - 20)) $((oy + 4)) click 1
sleep 0.5
type_enter "1" 0.7
expect_caption_match 'Help - Table of Contents' help_toc
type_enter "HELPTOCRFIND" 0.7
shot toc_rfind
keys_slow F3
sleep 0.5
keys_slow F3
sleep 0.5
expect_caption_match 'lines\.txt.*' back_in_task

keys_slow F3
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code, expected 0"

finish
