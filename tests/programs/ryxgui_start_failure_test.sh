#!/usr/bin/env bash
# A start that fails never holds the user: after the message of an
# over-long option, an unknown option, a name that cannot be opened or one
# that names a folder, the program that stays ends with END or EXIT typed
# on its command line, with F3 and with Alt+F4. Each failure is tried with
# two of the four ways, so that every way is tried twice.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

long=$(printf 'P%.0s' $(seq 1 400))
mkdir -p "$work/folder"
missing="$(winpath "$work/no/such/folder")\\new.txt"

# the ending key | the arguments of the start (one word)
cases=(
  "END|/P$long"
  "F3|/P$long"
  "EXIT|/Q"
  "alt+F4|/Q"
  "F3|$missing"
  "END|$missing"
  "alt+F4|$(winpath "$work/folder")"
  "EXIT|$(winpath "$work/folder")"
)

for c in "${cases[@]}"; do
  how="${c%%|*}"
  argument="${c#*|}"
  what="${argument:0:40} ended with $how"
  start_ryxgui "$argument"
  pid=$started_pid
  if ! main=$(answer_boxes "$pid" '(GUI|RYX/QF|.*folder.*)' 60); then
    fail "$what: no window left to end"
    kill "$pid" 2>/dev/null || true
    wait_exit "$pid" 10
    continue
  fi
  case "$how" in
    END|EXIT)
      keys_to "$main" Escape
      type_to "$main" "$how"
      keys_to "$main" Return
      ;;
    *)
      keys_to "$main" "$how"
      ;;
  esac
  # A question or message the ending key brought up is answered too.
  answer_boxes "$pid" 'none' 5 >/dev/null 2>&1 || true
  wait_exit "$pid" 30
  [ "$exit_code" != 124 ] || fail "$what: the program did not end"
done

finish
