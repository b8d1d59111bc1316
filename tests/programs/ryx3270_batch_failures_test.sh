#!/usr/bin/env bash
# ryx3270's batch runs (/S) that fail end by themselves with a non-zero exit
# code and the file untouched: a macro that fails to compile or at run time,
# and a start that failed before, at or after its /S (an unknown option, an
# over-long /S, a bad /L, a folder given a file's commands).
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

user="$work/ryx3270/user"
mkdir -p "$user" "$work/src" "$work/folder"
file="$work/src/f.txt"
printf 'one\r\ntwo\r\n' >"$file"
original=$(od -An -tx1 "$file" | tr -d ' \n')

# name|macro source (\n for line ends)
macros=(
  'DIVZERO|int x;\nvoid main(void)\n{\n x = 7 / 0;\n}\n'
  'NOPARSE|void main()\n{\n}\n'
  'NOPSW|void main(void)\n{\n r();\n}\nvoid r(void)\n{\n r();\n}\n'
)

# run_failing WHAT ARGUMENTS...: the run must end by itself, not with 0.
run_failing() {
  local what="$1"
  shift
  start_ryx3270 "$@"
  local pid=$started_pid
  answer_boxes "$pid" 'no window of this name' 90 >/dev/null 2>&1 || true
  wait_exit "$pid" 20
  [ "$exit_code" != 124 ] || fail "$what: the batch run did not end"
  [ "$exit_code" != 0 ] || fail "$what: the batch run ended with exit code 0"
  [ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$original" ] || fail "$what: the file changed"
}

for m in "${macros[@]}"; do
  name="${m%%|*}"
  printf '%b' "${m#*|}" | sed 's/$/\r/' >"$user/$name.C"
  run_failing "macro $name" "/S'$name;SAVE;END'" "$(winpath "$file")"
done

long=$(printf 'x%.0s' $(seq 1 300))
run_failing "an unknown option before /S" /Q "$(winpath "$file")" "/S'SAVE;END'"
run_failing "an /S of 300 characters" "$(winpath "$file")" "/S'$long;END'"
run_failing "a bad /L" "$(winpath "$file")" /Lx "/S'SAVE;END'"
run_failing "a folder with /S" "$(winpath "$work/folder")" "/S'SAVE;END'"

finish
