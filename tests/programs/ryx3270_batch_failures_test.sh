#!/usr/bin/env bash
# ryx3270's batch runs (/S) that fail end by themselves with a non-zero exit
# code and the file untouched: a macro that fails to compile or at run time,
# a command that was not carried out, a start that failed before, at or
# after its /S (an unknown option, an over-long /S, a bad /L, a folder given
# a file's commands, an empty /S), and a SAVE refused on a read-only file
# followed by END or EXIT, whatever answers the boxes.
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

batch_macros_fail "${macros[@]}"

refused_commands_fail "$work/folder"

long=$(printf 'x%.0s' $(seq 1 300))
batch_run_fails "an unknown option before /S" /Q "$(winpath "$file")" "/S'SAVE;END'"
batch_run_fails "an /S of 300 characters" "$(winpath "$file")" "/S'$long;END'"
batch_run_fails "a bad /L" "$(winpath "$file")" /Lx "/S'SAVE;END'"
batch_run_fails "a folder with /S" "$(winpath "$work/folder")" "/S'SAVE;END'"
batch_run_fails "an empty /S" "$(winpath "$file")" "/S''"
batch_run_fails "an empty /S over no file" "/S''"
batch_refused_save_fails

finish
