# Shared steps of the tests that run ryx3270 itself on the test display
# (see program_test_lib.sh).
program=ryx3270
source "$(dirname "${BASH_SOURCE[0]}")/program_test_lib.sh"

start_ryx3270() {
  start_program "$@"
}

# Keys to a window that already has the focus, one at a time with a pause,
# so that each key's message has run before the next one arrives.
keys_slow() {
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k" 2>/dev/null || true
    sleep 0.25
  done
}

# Types a text into the window that has the focus.
type_text() {
  xdotool type --delay 60 --clearmodifiers "$1" 2>/dev/null || true
  sleep 0.3
}

# The first shown window of a process named exactly NAME other than window
# SKIP; empty when there is none. An answered message box may live on for a
# moment as a hidden window: only shown ones count.
other_window() {
  local pid="$1" name="$2" skip="$3" w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "^${name}\$" 2>/dev/null); do
    [ "$w" = "$skip" ] || { echo "$w"; return 0; }
  done
  return 0
}
