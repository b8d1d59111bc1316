# Shared steps of the tests that run one of the programs (ryxgui, ryx3270)
# on the test's own display (every test runs in a sandbox of its own, with
# its own display and Wine prefix: tests/support/wine_sandbox.sh). A program's own test library sets $program and
# sources this file; CTest runs each test with two arguments: the build
# folder and an output folder of the test's own.
#
# Each test works on a private copy of the staged installation tree in its
# output folder: the program's shared session block is named after the
# program's path, so copies never see each other's sessions, profile or
# window position, and tests may run side by side.
set -euo pipefail

build="$1"
work="$2"
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run the tests through scripts/test.sh"; exit 1; }
staged="$build/stage/$program"
[ -f "$staged/bin/$program.exe" ] || { echo "not built: $staged/bin/$program.exe"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cp -r "$staged" "$work/$program"
exe="$work/$program/bin/$program.exe"
# A program run from the staged tree (scripts/run.sh) leaves its profile
# and window position there; every test starts as a first installation.
profile="$work/$program/profiles/$(printf '%s' "$program" | tr '[:lower:]' '[:upper:]').PRF"
rm -f "$profile" "$work/$program"/bin/*.TMP

started=()
failures=0

# Modifier keys left down on the shared display (a window that closes on
# Alt+F4 may go before the key-up of Alt reaches it) would reach every later
# test as a held key: each test starts and ends with them all up.
release_modifiers() {
  xdotool keyup Alt_L Alt_R Control_L Control_R Shift_L Shift_R Super_L Super_R 2>/dev/null || true
  wine "$build/tests/window_inspect.exe" --release-modifiers >/dev/null 2>&1 || true
}
release_modifiers

cleanup() {
  local pid
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  release_modifiers
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_paths.sh"

# Starts the program in the background with the arguments given; the pid of
# the program (the X windows carry it) is left in $started_pid.
start_program() {
  (cd "$work" && exec wine "$exe" "$@") &
  started_pid=$!
  started+=("$started_pid")
}

# Prints the names of the windows of a process, one a line (diagnostics).
window_names() {
  local w
  for w in $(xdotool search --all --pid "$1" --name '.' 2>/dev/null); do
    xdotool getwindowname "$w" 2>/dev/null || true
  done
}

# wait_window [--shown] PID REGEX [SECONDS]: prints the id of the first
# window of the process whose whole name matches; fails after the time.
# With --shown only a window on the screen counts: a system box may leave a
# hidden window of the same name beside the one the user sees.
wait_window() {
  local search=(--all) where=""
  if [ "$1" = --shown ]; then
    search+=(--onlyvisible)
    where=" on the screen"
    shift
  fi
  local pid="$1" regex="$2" limit="${3:-60}" w
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    for w in $(xdotool search "${search[@]}" --pid "$pid" --name "^${regex}\$" 2>/dev/null); do
      echo "$w"
      return 0
    done
    sleep 0.2
  done
  echo "no window '^${regex}\$' of $pid$where; it has: $(window_names "$pid" | tr '\n' '|')" >&2
  import -window root "$work/timeout_screen.png" 2>/dev/null || true
  return 1
}

# wait_shown_window PID REGEX [SECONDS]: wait_window --shown.
wait_shown_window() {
  wait_window --shown "$@"
}

# True while the process has no window with that name.
window_gone() {
  [ -z "$(xdotool search --all --pid "$1" --name "^${2}\$" 2>/dev/null)" ]
}

# wait_shown WINDOW [SECONDS]: waits (10 s unless given) until the window
# is on the screen. A box is found by its name as soon as it is made, but
# it takes keys only once it is shown: a key typed before then goes to the
# window under it. A window that is gone ends the wait at once.
wait_shown() {
  local w="$1" end=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $end ]; do
    xdotool search --all --onlyvisible --name '.' 2>/dev/null | grep -qx "$w" && return 0
    xdotool getwindowname "$w" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "window $w ($(xdotool getwindowname "$w" 2>/dev/null)) not shown after ${2:-10}s"
}

# bring_to_front WINDOW: makes the window the active one, or, where the
# window manager will not, gives it the keyboard focus.
bring_to_front() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
}

# Sends keys to one window: it is given the keyboard focus, which makes it
# Wine's foreground window (Wine hands keys to the focus of the foreground
# window), and the keys are typed as on the keyboard. Typed keys are always
# released, also when the window goes away on the first of them.
keys_to() {
  local w="$1"
  shift
  wait_shown "$w"
  bring_to_front "$w"
  sleep 0.3
  xdotool key --clearmodifiers "$@" 2>/dev/null || true
  sleep 0.2
}

# The system's close of a window: what the close box does.
close_window() {
  keys_to "$1" alt+F4
}

# wait_exit PID [SECONDS]: sets $exit_code to the program's exit code; 124
# when it is still running after the time (it is then stopped). Not to be
# called in a subshell: only this shell can collect its child's code.
wait_exit() {
  local pid="$1" limit="${2:-60}"
  local end=$((SECONDS + limit))
  exit_code=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ $SECONDS -ge $end ]; then
      echo "still running after ${limit}s; windows: $(window_names "$pid" | tr '\n' '|')"
      import -window root "$work/timeout_screen.png" 2>/dev/null || true
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      exit_code=124
      return 0
    fi
    sleep 0.2
  done
  wait "$pid" 2>/dev/null || exit_code=$?
}

# escape_print_boxes PID: the system's print boxes of a print without a
# printer are cancelled: first its message box that no printer is
# installed, then the print box itself, which shows itself after that
# message. It often ends by itself then; when it is still on the screen
# after three seconds it waits for the user and gets its own Escape. Each
# box gets one Escape. False when a box is still there 30 s after its
# Escape (the windows left are then named).
escape_print_boxes() {
  local pid="$1" w end=$((SECONDS + 30)) shown
  local -A escaped=() seen=()
  while [ $SECONDS -lt $end ]; do
    window_gone "$pid" "Print" && return 0
    shown=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Print$' 2>/dev/null || true)
    for w in $shown; do
      [ -z "${escaped[$w]:-}" ] || continue
      # The first box shown gets its Escape at once; a later one only when
      # it stays.
      if [ ${#escaped[@]} -gt 0 ]; then
        [ -n "${seen[$w]:-}" ] || seen[$w]=$SECONDS
        [ $((SECONDS - seen[$w])) -ge 3 ] || continue
      fi
      escaped[$w]=$SECONDS
      end=$((SECONDS + 30))
      keys_to "$w" Escape
    done
    sleep 0.2
  done
  echo "print boxes left: $(window_names "$pid" | tr '\n' '|')"
  import -window root "$work/print_box_left.png" 2>/dev/null || true
  return 1
}

# answer_box_saying PID TITLE TEXT [SECONDS]: waits (20 s unless given) for
# a message box of the process named TITLE (never the main window, $main)
# whose text holds TEXT, and answers it with Return. False, with the texts
# seen, when none came.
answer_box_saying() {
  local pid="$1" title="$2" text="$3" end=$((SECONDS + ${4:-20})) w said=""
  while [ $SECONDS -lt $end ]; do
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "^$(regex_quote "$title")\$" 2>/dev/null); do
      [ "$w" != "${main:-}" ] || continue
      said=$(inspect "$title" | sed -n 's/^[^"]*"\(.*\)"$/\1/p' | tr '\n' ' ')
      if grep -qF -- "$text" <<<"$said"; then
        keys_to "$w" Return
        return 0
      fi
    done
    sleep 0.3
  done
  echo "no box '$title' saying '$text'; seen: '$said'; windows: $(window_names "$pid" | tr '\n' '|')" >&2
  import -window root "$work/no_box_saying.png" 2>/dev/null || true
  return 1
}

# A regular expression that matches a text literally.
regex_quote() {
  printf '%s' "$1" | sed 's/[][\.*^$()+?{}|/]/\\&/g'
}

# refused_commands_fail FOLDER: commands that did nothing of what they were
# asked (a label or user command that does not exist, a word FILELIST or
# HEX does not take, operands to a command that takes none) say so, and a
# batch run of each on $file ends as a failure (batch_run_fails).
refused_commands_fail() {
  local folder="$1" command
  local refused=(
    "LOCATE .NOLABEL"
    "USERCMD NOSUCH"
    "HEX BADWORD"
    "FLIP X Y"
    "RECOLOR NOTHING"
    "FILELIST $(winpath "$folder")"
  )
  for command in "${refused[@]}"; do
    batch_run_fails "$command" "$(winpath "$file")" "/S'$command;END'"
  done
}

# batch_run_fails WHAT ARGUMENTS...: a batch run of the program started with
# ARGUMENTS ends by itself, with an exit code other than 0, and leaves $file
# as it was ($original: its bytes in hex). Its boxes are answered with the
# key $box_key (Return unless set).
batch_run_fails() {
  local what="$1"
  shift
  start_program "$@"
  local pid=$started_pid
  answer_boxes "$pid" 'no window of this name' 90 >/dev/null 2>&1 || true
  wait_exit "$pid" 20
  [ "$exit_code" != 124 ] || fail "$what: the batch run did not end"
  [ "$exit_code" != 0 ] || fail "$what: the batch run ended with exit code 0"
  [ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$original" ] || fail "$what: the file changed"
}

# batch_refused_save_fails: a batch run whose SAVE is refused (a read-only
# file) ends, with its file as it was, whether END or EXIT follows and
# whatever key answers its boxes (Return takes a question's first button,
# Escape cancels it).
batch_refused_save_fails() {
  local ro="$work/readonly/ro.txt" key ending
  local kept_file="$file" kept_original="$original"
  mkdir -p "$work/readonly"
  printf 'one\r\ntwo\r\n' >"$ro"
  chmod a-w "$ro"
  file="$ro"
  original=$(od -An -tx1 "$file" | tr -d ' \n')
  for key in Return Escape; do
    for ending in END EXIT; do
      box_key=$key batch_run_fails "a refused SAVE, then $ending, boxes answered with $key" \
        "$(winpath "$ro")" "/S'LOCATE 1;:D1;SAVE;$ending'"
    done
  done
  chmod u+w "$ro"
  file="$kept_file"
  original="$kept_original"
}

# batch_macros_fail NAME|SOURCE...: writes each macro (\n for its line ends)
# into the folder $user and runs it over $file in a batch run that must
# fail (batch_run_fails).
batch_macros_fail() {
  local m name
  for m in "$@"; do
    name="${m%%|*}"
    printf '%b' "${m#*|}" | sed 's/$/\r/' >"$user/$name.C"
    batch_run_fails "macro $name" "/S'$name;SAVE;END'" "$(winpath "$file")"
  done
}

finish() {
  if [ "$failures" -eq 0 ]; then
    echo "all checks passed"
    exit 0
  fi
  echo "$failures check(s) failed"
  exit 1
}

# The window tree of the program whose caption holds a text (see
# tests/display/window_inspect.cpp): one line per window, "depth id class x
# y width height visible "text"", positions relative to the main window's
# client area.
inspector="$build/tests/window_inspect.exe"
inspect() {
  wine "$inspector" "$@" 2>/dev/null | tr -d '\r'
}

# pane_text CAPTION ID: the text of the child window with that control id.
pane_text() {
  inspect "$1" | awk -v id="$2" '$2 == id { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print; exit }'
}

# pane_rect CAPTION ID: "x y width height" of the child with that id.
pane_rect() {
  inspect "$1" | awk -v id="$2" '$2 == id { print $4, $5, $6, $7; exit }'
}

# wait_pane CAPTION ID REGEX [SECONDS]: waits until the pane's text matches.
wait_pane() {
  local caption="$1" id="$2" regex="$3" limit="${4:-15}" text=""
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    text=$(pane_text "$caption" "$id")
    if printf '%s' "$text" | grep -Eq -- "$regex"; then
      return 0
    fi
    sleep 0.3
  done
  echo "pane $id of '$caption' holds '$text', not /$regex/" >&2
  return 1
}

# Typing into the focused window: keys_to gives it the focus first.
type_to() {
  local w="$1"
  shift
  wait_shown "$w"
  xdotool windowfocus --sync "$w" >/dev/null 2>&1 || true
  xdotool type --delay 40 "$@" 2>/dev/null || true
  sleep 0.2
}

# The screen position of a point of the main window's client area: the X
# window holds the menu bar above the client area.
client_origin() {
  local w="$1" caption="$2"
  local geometry clientHeight
  eval "$(xdotool getwindowgeometry --shell "$w")"
  clientHeight=$(inspect "$caption" | awk '$3 == "top" { print $7; exit }')
  echo "$X $((Y + HEIGHT - clientHeight))"
}

# answer_boxes PID MAIN_REGEX [SECONDS]: answers the message boxes of a
# start (small shown windows of the process) with one Return each, until
# the main window, whose whole name matches, stands alone; prints its id.
# A box still there after its Return gets another after a while. Fails
# after the time or when the program ended. (A Return that reached the main
# window instead would be a key of its own there, so none is sent twice
# at once.)
answer_boxes() {
  local pid="$1" regex="$2" limit="${3:-60}" w main="" boxes calm=0
  local end=$((SECONDS + limit))
  local -A answered=()
  while [ $SECONDS -lt $end ] && kill -0 "$pid" 2>/dev/null; do
    boxes=0
    main=""
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
      if [ "${WIDTH:-0}" -lt 600 ] && [ "${HEIGHT:-0}" -lt 400 ]; then
        boxes=$((boxes + 1))
        if [ -z "${answered[$w]:-}" ] || [ $((SECONDS - answered[$w])) -ge 4 ]; then
          answered[$w]=$SECONDS
          keys_to "$w" "${box_key:-Return}"
          sleep 1
        fi
      elif xdotool getwindowname "$w" 2>/dev/null | grep -Eq "^${regex}\$"; then
        main="$w"
      fi
    done
    # Alone for two looks a second apart: a start may show its boxes one
    # after the other.
    if [ "$boxes" = 0 ] && [ -n "$main" ]; then
      calm=$((calm + 1))
      if [ "$calm" -ge 2 ]; then
        echo "$main"
        return 0
      fi
    else
      calm=0
    fi
    sleep 1
  done
  echo "no main window '^${regex}\$' alone; windows: $(window_names "$pid" | tr '\n' '|')" >&2
  import -window root "$work/timeout_screen.png" 2>/dev/null || true
  return 1
}
