# Shared steps of the tests that run ryx3270 itself on the test display
# (see program_test_lib.sh).
program=ryx3270
source "$(dirname "${BASH_SOURCE[0]}")/program_test_lib.sh"

start_ryx3270() {
  start_program "$@"
}

# The program's window ($main, once a test has found it) takes the keyboard
# focus again before keys are typed into it: a window of the system (the
# input method's, a box just closed) may hold it after a start or a box.
refocus_main() {
  if [ -n "${main:-}" ]; then
    timeout 5 xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
  fi
}

# Keys to the program's window, one at a time with a pause, so that each
# key's message has run before the next one arrives.
keys_slow() {
  local k
  refocus_main
  for k in "$@"; do
    xdotool key --clearmodifiers "$k" 2>/dev/null || true
    sleep 0.25
  done
}

# Types a text into the program's window.
type_text() {
  refocus_main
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

# cancel_print_box PID MAIN-WINDOW: a screen print goes on to the printer;
# the system's print box of the session's first print is cancelled, so
# nothing is printed, and the main window is brought back to the front.
cancel_print_box() {
  local pid="$1" main="$2" box=""
  if box=$(wait_window "$pid" "Print" 30); then
    keys_to "$box" Escape
    for _ in $(seq 25); do
      window_gone "$pid" "Print" && break
      sleep 0.2
    done
    window_gone "$pid" "Print" || fail "the print box did not close on Escape"
  else
    fail "no print box for the screen print"
  fi
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
  sleep 0.5
}
