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
  local pid="$1" main="$2"
  if wait_shown_window "$pid" "Print" 30 >/dev/null; then
    escape_print_boxes "$pid" || fail "the print box did not close on Escape"
  else
    fail "no print box for the screen print"
  fi
  bring_to_front "$main"
  sleep 0.5
}

# use_output_drive: the installation gets a drive of its own, R:, which is
# the test's output folder, so that what the program writes on its drive
# (the screen print in TEMP\$RYXDLMPR.TXT) lands there. The drive goes when
# the test ends.
use_output_drive() {
  drive="${WINEPREFIX:?}/dosdevices/r:"
  rm -f "$drive"
  ln -s "$work" "$drive"
  trap 'rm -f "$drive"; cleanup' EXIT
  mkdir -p "$work/TEMP"
  printfile="$work/TEMP/\$RYXDLMPR.TXT"
}

# start_on_output_drive PATTERN [FILE]: starts ryx3270 from the R: drive
# (see use_output_drive), on FILE (an R: path) when one is given, and waits
# for its main window whose caption matches the regular expression PATTERN.
# The window is left in $main, brought to the front; without one the test
# ends there.
start_on_output_drive() {
  local pattern="$1"
  shift
  (cd "$work" && exec wine 'R:\ryx3270\bin\ryx3270.exe' "$@") &
  started_pid=$!
  started+=("$started_pid")
  main=$(wait_window "$started_pid" "$pattern" 90) || {
    fail "no main window like /$pattern/"
    finish
  }
  bring_to_front "$main"
  sleep 2
}

# run_command TEXT: types a command into the command row and presses the
# 3270 ENTER (the right Ctrl key).
run_command() {
  keys_slow Home
  type_text "$1"
  keys_slow Control_R
}

# type_enter TEXT [SECONDS]: run_command TEXT, then a pause (half a second
# unless given) for what it opens to come up.
type_enter() {
  run_command "$1"
  sleep "${2:-0.5}"
}

# field N TEXT: TEXT typed into the Nth input field after the command row.
field() {
  local n="$1" text="$2" i
  keys_slow Home
  for i in $(seq "$n"); do
    keys_slow Tab
  done
  type_text "$text"
}

# shot NAME: a screen shot of the main window (of the whole screen when the
# window cannot be taken) as $work/NAME.png.
shot() {
  import -window "$main" "$work/$1.png" 2>/dev/null || import -window root "$work/$1.png" 2>/dev/null || true
}

# expect_caption TEXT STEP, expect_caption_match REGEX STEP: waits up to 15
# seconds for the main window's caption to be TEXT, or to match the
# extended regular expression REGEX whole. A shot STEP is taken either way;
# a caption that does not come is a failure, and the function is false.
expect_caption() { await_caption exact "$@"; }
expect_caption_match() { await_caption match "$@"; }
await_caption() {
  local how="$1" want="$2" step="$3" got="" end=$((SECONDS + 15))
  while [ $SECONDS -lt $end ]; do
    got=$(xdotool getwindowname "$main" 2>/dev/null || true)
    if { [ "$how" = exact ] && [ "$got" = "$want" ]; } ||
      { [ "$how" = match ] && printf '%s' "$got" | grep -Eq -- "^$want\$"; }; then
      shot "$step"
      return 0
    fi
    sleep 0.3
  done
  shot "$step"
  fail "$step: the caption is '$got', not '$want'"
  return 1
}

# end_list_and_program FILE_REGEX: END (F3) leaves a file list, back on the
# file whose caption matches; END on that unchanged file ends the program.
end_list_and_program() {
  keys_slow F3
  wait_window "$started_pid" "$1" 30 >/dev/null || fail "END on the list did not show the file again"
  keys_slow F3
  wait_exit "$started_pid" 60
}

# print_screen NAME: PRINT writes the screen print ($printfile, see
# use_output_drive); a screen shot NAME.png is kept beside it. The printed
# rows, without their CRs, are left in $printed. False when nothing was
# printed within ten seconds.
print_screen() {
  printed=""
  run_command "print"
  for _ in $(seq 50); do
    [ -s "$printfile" ] && break
    sleep 0.2
  done
  import -window root "$work/$1.png" 2>/dev/null || true
  if [ ! -s "$printfile" ]; then
    fail "no screen print of $1"
    return 1
  fi
  printed=$(tr -d '\r' <"$printfile")
}

# expect_printed_rows PROMPT REGEX...: the first row of $printed after the
# heading is the command row with its prompt, and each extended regular
# expression matches a printed row.
expect_printed_rows() {
  local prompt="$1" row
  shift
  sed -n 2p <<<"$printed" | grep -q "^ *$prompt" ||
    fail "the first printed row is not the command row: $(sed -n 2p <<<"$printed")"
  for row in "$@"; do
    grep -Eq "$row" <<<"$printed" || fail "no printed row like /$row/: $(head -16 <<<"$printed")"
  done
}
