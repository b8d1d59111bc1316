#!/usr/bin/env bash
# Every option of every menu ryx3270 shows, walked with real keys. The menus
# and their options are read from the menu files of the installation the
# program runs from (its menus folder), not from a list of our own. For each
# menu: "menu <name>" on the command row shows it (its caption is its
# title); then each option in turn is typed under " OPTION ===>" and sent
# with the 3270 ENTER (right Ctrl):
#  - a message box it brings up is read and answered;
#  - a panel or menu it opens (the caption changes) is printed with PRINT,
#    and left with END, which must bring the menu back;
#  - what stays on the menu is printed too;
# no box text and no screen print may say "not available yet". The program
# runs with ZALLMSGPOPUP set (a first run writes its main profile, the
# setting is switched on there), so that every message stands in a box the
# test can read: a message on the status row would be cleared by the next
# ENTER before a screen print could hold it. Every option
# that does is named, and the test fails. Options whose command acts
# outside the panels (ends the program, starts another program or window,
# opens one of the system's boxes for a device or font, arranges windows)
# are in the skip table below with the reason.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive
menus="$work/ryx3270/menus"
primary='Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'

# The first word of a command that acts outside the panels, and why it is
# not walked.
skip_reason() {
  case "$(printf '%s' "$1" | tr '[:upper:]' '[:lower:]')" in
  exit) echo "ends the program" ;;
  fontset) echo "opens the system's font box" ;;
  "dialog prnsetup") echo "opens the system's printer box" ;;
  "dialog clrpalette") echo "opens the system's colour chooser" ;;
  splitf) echo "starts another editor window" ;;
  closeall) echo "closes every editor window" ;;
  swap | swapback) echo "brings another editor window to the front" ;;
  win*) echo "arranges the editor windows on the desktop" ;;
  *) return 1 ;;
  esac
}

# The options of a menu file: "option<TAB>verb<TAB>command" a line. A field
# may be quoted (then it may hold commas); the command is the rest of the
# line.
menu_options() {
  awk 'NR > 1 && NF > 0 {
    line = $0; out = ""
    for (f = 0; f < 3; f++) {
      sub(/^[ \t]+/, "", line)
      if (substr(line, 1, 1) == "\"") {
        line = substr(line, 2); i = index(line, "\""); v = substr(line, 1, i - 1); line = substr(line, i + 1)
        i = index(line, ","); line = substr(line, i + 1)
      } else {
        i = index(line, ","); v = substr(line, 1, i - 1); line = substr(line, i + 1)
      }
      sub(/[ \t]+$/, "", v)
      if (f != 2) out = out v "\t"
    }
    sub(/^[ \t]+/, "", line); sub(/[ \t\r]+$/, "", line)
    gsub(/^"|"$/, "", line)
    print out line
  }' "$1" | tr -d '\r'
}

# The caption a menu file gives its panel.
menu_title() {
  local t
  t=$(head -1 "$1" | tr -d '\r' | sed 's/^[Tt][Ii][Tt][Ll][Ee]=//')
  case "$t" in
  '&ZPRIMETITLE') echo "$primary" ;;
  \"*) t="${t#\"}"; echo "${t%%\"*}" ;;
  *) echo "${t%%[ ,]*}" ;;
  esac
}

caption() { xdotool getwindowname "$main" 2>/dev/null || true; }

# The keyboard back to the main window after a box: Wine may leave the focus
# nowhere once a box has gone, so the window is also clicked on its top row,
# the command row of every panel.
grab_focus() {
  local WIDTH=0
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null)" || true
  [ "${WIDTH:-0}" -gt 0 ] && xdotool mousemove --window "$main" $((WIDTH / 2)) 10 click 1 2>/dev/null || true
  sleep 0.2
}

# wait_caption TEXT SECONDS: true once the main window's caption is TEXT.
wait_caption() {
  local end=$((SECONDS + $2))
  while [ $SECONDS -lt $end ]; do
    [ "$(caption)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# caption_leaves TEXT SECONDS: true once the main window's caption is no
# longer TEXT.
caption_leaves() {
  local end=$((SECONDS + $2))
  while [ $SECONDS -lt $end ]; do
    [ "$(caption)" != "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

send() {
  grab_focus
  keys_slow Home
  type_text "$1"
  keys_slow Control_R
}

# The program's message box, when one is up: its id.
box_window() { other_window "$started_pid" "RYX3270" "$main"; }

# Reads and answers the program's message boxes; their texts go to $box_text.
answer_program_boxes() {
  local box n=0
  box_text=""
  while [ $n -lt 5 ]; do
    box=$(box_window)
    [ -n "$box" ] || break
    # A box may go away before it is read: its text is then empty.
    box_text+="$(inspect RYX3270 | sed -n 's/^[^"]*"\(.*\)"$/\1/p' | tr '\n' ' ' || true) "
    keys_to "$box" Return
    for _ in $(seq 15); do
      [ "$(box_window)" = "$box" ] || break
      sleep 0.2
    done
    n=$((n + 1))
  done
  [ "$n" = 0 ] || grab_focus
}

# The screen print of what is shown now, into $screen_text (with the boxes
# the program shows on the way answered). The print then
# goes to the printer: the system's print box is cancelled.
print_and_answer() {
  local box="" try
  rm -f "$printfile"
  # A key typed while a box of the program was going away may be lost: the
  # print is asked for once more.
  for try in 1 2; do
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    send "print"
    for _ in $(seq 40); do
      [ -s "$printfile" ] && break
      sleep 0.2
    done
    [ -s "$printfile" ] && break
    answer_program_boxes
    grab_focus
  done
  screen_text=$(tr -d '\r' <"$printfile" 2>/dev/null || true)
  [ -n "$screen_text" ] || { fail "$label: no screen print"; import -window root "$work/noprint_${name}_${opt}.png" 2>/dev/null || true; }
  # The system's print boxes, when they come.
  if wait_shown_window "$started_pid" "Print" 10 >/dev/null 2>&1; then
    escape_print_boxes "$started_pid" || fail "$label: the print box did not close on Escape"
    # The program then says that nothing was printed, in a box of its own
    # (every message is one here), which may come some seconds later on a
    # busy machine: it is waited for, else the keys typed next go to it.
    answer_box_saying "$started_pid" RYX3270 "nothing was printed" 20 ||
      fail "$label: no word that nothing was printed after the print box was cancelled"
  fi
  grab_focus
  answer_program_boxes
  print_boxes="$box_text"
}

# The walk may be split into parts that run side by side: RYX_WALK_PART
# "k/n" walks the k-th of n shares of the menu files, dealt largest first to
# the share with the fewest options so far, so the shares take about as
# long. Without it every menu file is walked.
walk_files() {
  local part="${RYX_WALK_PART:-1/1}"
  local k="${part%/*}" n="${part#*/}"
  local file
  for file in "$menus"/*.mnu; do
    echo "$(menu_options "$file" | wc -l) $file"
  done | sort -k1,1nr -k2 | awk -v k="$k" -v n="$n" '{
    best = 1
    for (i = 2; i <= n; i++) if (load[i] < load[best]) best = i
    load[best] += $1
    if (best == k) print $2
  }' | sort
}

notyet=()
skipped=()
stuck=0
walk="$work/walk.log"

# Run from the R: drive, the installation's TEMP folder (where the screen
# prints go) is the output folder's.
start_from_drive() {
  start_on_output_drive "$(regex_quote "$primary")"
}

# The first run writes the main profile; every message goes to a box from
# the second on.
start_from_drive
send "x"
wait_exit "$started_pid" 60
mainprofile="$work/ryx3270/profiles/RYX3270.PRF"
grep -q '^ZALLMSGPOPUP,' "$mainprofile" 2>/dev/null || { fail "the first run wrote no ZALLMSGPOPUP into $mainprofile"; finish; }
sed -i 's/^ZALLMSGPOPUP,.*/ZALLMSGPOPUP,TRUE/' "$mainprofile"
start_from_drive
walk_list=$(walk_files)
[ -n "$walk_list" ] || { fail "no menu files to walk in $menus (part ${RYX_WALK_PART:-1/1})"; finish; }
for file in $walk_list; do
  name=$(basename "$file" .mnu)
  title=$(menu_title "$file")
  for _ in 1 2 3; do
    send "menu $name"
    wait_caption "$title" 10 && break
    answer_program_boxes
  done
  if ! wait_caption "$title" 1; then
    answer_program_boxes
    fail "menu $name: not shown (caption '$(caption)'; $box_text)"
    stuck=1
    break
  fi
  while IFS=$'\t' read -r opt verb command; do
    label="$name $opt ($verb: $command)"
    if reason=$(skip_reason "${command%% *}") || reason=$(skip_reason "$command"); then
      skipped+=("$label - $reason")
      continue
    fi
    send "$opt"
    sleep 1
    answer_program_boxes
    opened=0
    if [ -n "$box_text" ]; then
      # A command an option posts after its message runs once the box is
      # answered: its panel is given time to come up.
      caption_leaves "$title" 10 && opened=1
    else
      wait_caption "$title" 2 || opened=1
    fi
    if [ "$opened" = 1 ]; then
      sleep 0.5
      first_boxes="$box_text"
      answer_program_boxes
      box_text="$first_boxes $box_text"
    fi
    option_boxes="$box_text"
    # An option that opens a file shows it as a task, whose caption is the
    # file's name and folder; PRINT there prints the file, not the screen.
    screen_text=""
    print_boxes=""
    if [[ "$(caption)" =~ ^[^\ ]+\.[A-Za-z0-9]+\ \(.*\)$ ]]; then
      screen_text="file $(caption)"
    else
      print_and_answer
    fi
    box_text="$option_boxes"
    said="$box_text $print_boxes $(grep -i 'not available yet' <<<"$screen_text" || true)"
    if grep -qi 'not available yet' <<<"$said"; then
      notyet+=("$label: $(grep -io '[^.:]*not available yet' <<<"$said" | head -1 | sed 's/^ *//')")
    fi
    echo "$label -> $(caption)" >>"$walk"
    if [ "$opened" = 1 ]; then
      send "end"
      answer_program_boxes
      if ! wait_caption "$title" 10; then
        fail "$label: END did not bring the menu back (caption '$(caption)')"
        import -window root "$work/stuck_${name}_${opt}.png" 2>/dev/null || true
        send "menu $name"
        wait_caption "$title" 10 || { stuck=1; break; }
      fi
    fi
  done < <(menu_options "$file")
  [ "$stuck" = 0 ] || break
  # Back to the primary menu for the next file. A primary menu shown by
  # name stands in the primary menu's place: END there would end the
  # program, so it stays.
  [ "$title" != "$primary" ] || continue
  send "end"
  answer_program_boxes
  if ! wait_caption "$primary" 10; then
    import -window root "$work/noend_${name}.png" 2>/dev/null || true
    grab_focus
    send "end"
    answer_program_boxes
    wait_caption "$primary" 10 || { fail "END on menu $name did not lead back to the primary menu"; break; }
  fi
done

# The walk itself stands in walk.log; the output keeps to the figures and
# the failures, with the last steps before them.
echo "walked $(grep -c ' -> ' "$walk" 2>/dev/null || true) option(s), skipped ${#skipped[@]}; each step in $walk"
[ "$failures" = 0 ] || { echo "the walk's last steps:"; tail -5 "$walk" 2>/dev/null || true; }
{
  echo "skipped (act outside the panels):"
  for s in "${skipped[@]}"; do echo "  $s"; done
} >>"$walk"
if [ "${#notyet[@]}" -gt 0 ]; then
  echo "options that are not available yet:"
  for s in "${notyet[@]}"; do echo "  $s"; done
  fail "${#notyet[@]} option(s) answer 'not available yet'"
fi

send "menu legacy"
answer_program_boxes
send "x"
wait_exit "$started_pid" 30
finish
