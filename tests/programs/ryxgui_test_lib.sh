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
