#!/usr/bin/env bash
# Help in a property sheet of ryxgui as a user meets it (the editor options
# sheet, opened over an edit task):
#   - F1 on the sheet opens the sheet's own topic in a help window, and the
#     sheet comes back;
#   - F1 in a property's editor opens the same topic at the property's
#     entry, and the sheet comes back;
#   - ESC then leaves the sheet to the edit task, which still has the keys:
#     a command typed into it runs there, and the session goes on.
# Every window the test opens is closed by the test; every wait is bounded.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

sheet_title="Editor Options (dbl-click on item to edit it)"
help_gpcmd="$work/ryxgui/help/help_gpcmd.txt"
file="$work/notes.txt"
for i in $(seq -w 1 30); do printf 'note %s\r\n' "$i"; done >"$file"
caption="notes.txt ($(winpath "$work"))"

# The line number of a heading in a help file.
heading_line() {
  tr -d '\r' <"$1" | grep -nx "$2" | head -1 | cut -d: -f1
}

# wait_help [SECONDS]: the id of a help window (another process browsing
# help_gpcmd.txt).
wait_help() {
  local end=$((SECONDS + ${1:-60})) w
  while [ $SECONDS -lt $end ]; do
    for w in $(xdotool search --all --onlyvisible --name '^help_gpcmd\.txt \(.*\)$' 2>/dev/null); do
      echo "$w"
      return 0
    done
    sleep 0.3
  done
  echo "no help window; windows of the session: $(window_names "$pid" | tr '\n' '|')" >&2
  import -window root "$work/no_help_screen.png" 2>/dev/null || true
  return 1
}

# The command line of the help window's process as Wine shows it: the
# program's arguments, split as Windows splits them (the double quotes
# taken away).
help_command_line() {
  local hpid
  hpid=$(xdotool getwindowpid "$1" 2>/dev/null || true)
  [ -n "$hpid" ] && tr '\0' ' ' <"/proc/$hpid/cmdline" 2>/dev/null
}

# Closes a help window with F3 and waits for its process to end.
close_help() {
  local w="$1" hpid
  hpid=$(xdotool getwindowpid "$w" 2>/dev/null || true)
  [ -n "$hpid" ] && started+=("$hpid")
  keys_to "$w" F3
  if [ -n "$hpid" ]; then
    local end=$((SECONDS + 30))
    while kill -0 "$hpid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.2; done
    kill -0 "$hpid" 2>/dev/null && { fail "the help window did not close with F3"; kill "$hpid" 2>/dev/null || true; }
  fi
  return 0
}

# The help window had the foreground: as a user would, click into the
# dialog shown again before typing to it.
click_into() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + 12)) click 1
  sleep 0.5
}

# No box saying that the sheet has no help of its own.
no_context_box() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^RYX/QF$' 2>/dev/null); do
    fail "a message box is up: $(inspect "RYX/QF" | grep -o '"[^"]*"' | tr '\n' ' ')"
    keys_to "$w" Return
  done
  return 0
}

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

command_in_field "dialog edoptgen" "$sheet_title"
sheet=$(new_dialog "$sheet_title") || { fail "DIALOG EDOPTGEN opened no sheet"; finish; }

# --- F1 on the sheet: its topic -------------------------------------------------------
before_ids=$(dialog_ids "$sheet_title")
keys_to "$sheet" F1
if help=$(wait_help); then
  line=$(help_command_line "$help")
  case "$line" in
    *"help_gpcmd.txt /s'FIND TOPIC: EDOPTGEN;.help;locate .help;up 1;reset;cursor'"*) ;;
    *) fail "F1 on the sheet did not open its topic: $line" ;;
  esac
  help_caption=$(xdotool getwindowname "$help")
  keys_to "$help" Down Down
  wait_pane "$help_caption" 1017 "L $(heading_line "$help_gpcmd" "TOPIC: EDOPTGEN") " ||
    fail "the help window does not stand on the heading of EDOPTGEN"
  close_help "$help"
else
  fail "F1 on the sheet opened no help window"
fi
no_context_box
sheet=$(new_dialog "$sheet_title") || { fail "the sheet did not come back after its help"; finish; }

# --- F1 in an editor: the property's entry -----------------------------------------------
# The first row is NewEdits, a choice.
click_into "$sheet"
before_ids=$(dialog_ids "$sheet_title")
keys_to "$sheet" Home Down Return
editor=""
end=$((SECONDS + 20))
while [ -z "$editor" ] && [ $SECONDS -lt $end ]; do
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
    name=$(xdotool getwindowname "$w" 2>/dev/null || true)
    case "$name" in "$caption" | "$sheet_title" | "" | "Default IME") ;; *) dialog_open "$name" && editor="$w" ;; esac
  done
  [ -n "$editor" ] || sleep 0.3
done
if [ -n "$editor" ]; then
  keys_to "$editor" F1
  if help=$(wait_help); then
    line=$(help_command_line "$help")
    case "$line" in
      *"help_gpcmd.txt /s'FIND TOPIC: EDOPTGEN;FIND C NewEdits;reset;cursor'"*) ;;
      *) fail "F1 in the editor of NewEdits did not open its entry: $line" ;;
    esac
    close_help "$help"
  else
    fail "F1 in the editor opened no help window"
  fi
  no_context_box
  sheet=$(new_dialog "$sheet_title") || { fail "the sheet did not come back after the editor's help"; finish; }
else
  fail "Enter on the first row opened no editor"
fi

# --- ESC leaves the sheet to the task ---------------------------------------------------------
click_into "$sheet"
keys_to "$sheet" Escape
must_close "$sheet_title"
sleep 1
kill -0 "$pid" 2>/dev/null || { fail "leaving the sheet ended the session"; finish; }
main=$(wait_window "$pid" "$(regex_quote "$caption")" 10) || fail "the task's caption is gone after the sheet"
keys_to "$main" Home
type_to "$main" "find 'note 12'"
keys_to "$main" Return
wait_pane "$caption" 1017 "L 12 " || fail "the task does not take commands after the sheet"
import -window root "$work/last_screen.png" 2>/dev/null || true

close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
finish
