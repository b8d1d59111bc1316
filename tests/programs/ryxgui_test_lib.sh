# Shared steps of the tests that run ryxgui itself on the test display
# (see program_test_lib.sh).
program=ryxgui
source "$(dirname "${BASH_SOURCE[0]}")/program_test_lib.sh"
posfile="$work/ryxgui/bin/RYXGUIPOS.TMP"

start_ryxgui() {
  start_program "$@"
}

# Dialog boxes of the program ($pid). Wine may leave the X window of a
# closed box behind, so a box counts as open only while window_inspect
# finds it.
dialog_ids() { xdotool search --all --pid "$pid" --name "^$(regex_quote "$1")\$" 2>/dev/null | sort || true; }
dialog_open() { [ -n "$(inspect "$1" | head -1)" ]; }

# new_dialog TITLE [SECONDS]: waits (20 seconds unless given) for a box of
# that title that was not there before the step that opens it (its ids in
# $before_ids) and prints its X window; on failure a screen shot names it.
new_dialog() {
  local title="$1" w end=$((SECONDS + ${2:-20}))
  while [ $SECONDS -lt $end ]; do
    for w in $(dialog_ids "$title"); do
      if ! grep -qx "$w" <<<"$before_ids" && dialog_open "$title"; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.2
  done
  echo "no new '$title' dialog; windows: $(window_names "$pid" | tr '\n' '|')" >&2
  import -window root "$work/no_dialog_$(printf '%s' "$title" | tr -c 'A-Za-z0-9' '_').png" 2>/dev/null || true
  return 1
}

# dialog_closes TITLE [SECONDS]: true once the box is gone (8 seconds
# unless given).
dialog_closes() {
  local end=$((SECONDS + ${2:-8}))
  while [ $SECONDS -lt $end ]; do
    dialog_open "$1" || return 0
    sleep 0.3
  done
  return 1
}

# must_close TITLE: a box left open would hold the program, so the test
# ends there.
must_close() {
  if ! dialog_closes "$1"; then
    fail "the '$1' dialog did not close"
    import -window root "$work/stuck_$(printf '%s' "$1" | tr -c 'A-Za-z0-9' '_').png" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    finish
  fi
}

# command_in_field TEXT TITLE: types a command into the command field of
# $main and runs it, noting the boxes of TITLE that were there before.
command_in_field() {
  keys_to "$main" Home
  type_to "$main" "$1"
  before_ids=$(dialog_ids "$2")
  keys_to "$main" Return
}

# menu TOP KEYS...: opens menu TOP of the menu bar (0 File, 4 Options, 6
# Help) with a click on its title and types the keys into it.
menu_x=(14 45 85 130 177 228 272)
menu() {
  local top="$1"
  shift
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$main")"
  bring_to_front "$main"
  # The menu bar is the top of the X window.
  xdotool mousemove --sync $((X + ${menu_x[$top]})) $((Y + 10)) click 1
  sleep 0.6
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.2
  done
}

# wait_help_window REGEX [SECONDS]: the id of a shown window of any process
# (help opens in a process of its own) whose whole name matches.
wait_help_window() {
  local regex="$1" end=$((SECONDS + ${2:-60})) w
  while [ $SECONDS -lt $end ]; do
    for w in $(xdotool search --all --onlyvisible --name "^${regex}\$" 2>/dev/null); do
      echo "$w"
      return 0
    done
    sleep 0.3
  done
  echo "no help window '^${regex}\$'; windows of the session: $(window_names "$pid" | tr '\n' '|')" >&2
  import -window root "$work/no_help_screen.png" 2>/dev/null || true
  return 1
}

# close_help_window WINDOW: F3 ends the help window's only view and so its
# process; the test waits for that (30 s) and stops it after the time.
close_help_window() {
  local w="$1" hpid
  hpid=$(xdotool getwindowpid "$w" 2>/dev/null || true)
  [ -n "$hpid" ] && started+=("$hpid")
  keys_to "$w" F3
  [ -n "$hpid" ] || return 0
  local end=$((SECONDS + 30))
  while kill -0 "$hpid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.2; done
  if kill -0 "$hpid" 2>/dev/null; then
    fail "the help window did not close with F3"
    kill "$hpid" 2>/dev/null || true
  fi
  return 0
}
