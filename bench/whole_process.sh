#!/usr/bin/env bash
# The whole process beside two other editors: ryxgui started in batch with a
# start command (/S'...') does an edit of a file of 1,000,000 lines of 80
# characters (start, load, edit, save, exit), and THE (the -b) and Vim
# (vim -es) do the same edit on a copy of the same file. The three results
# must be byte for byte the same; the wall time and the peak memory (the
# largest resident set of the process tree, from /usr/bin/time) of each run
# are taken, and the medians of five runs are printed with ryxgui's ratios to
# THE and to Vim.
#
# bench/whole_process.sh BUILD-FOLDER   (scripts/bench.sh runs it; it needs
# the packages the, vim-nox and time, a display for ryxgui and the Wine
# prefix of the build). Jobs: exclude the lines holding a word and delete
# the others; change a word in every line that holds it.
set -euo pipefail

build="$1"
runs="${RYX_BENCH_RUNS:-5}"
lines="${RYX_BENCH_LINES:-1000000}"
[ -n "${DISPLAY:-}" ] || { echo "whole_process: no DISPLAY"; exit 1; }
staged="$build/stage/ryxgui"
[ -f "$staged/bin/ryxgui.exe" ] || { echo "whole_process: not built: $staged/bin/ryxgui.exe"; exit 1; }

work="$(mktemp -d /tmp/ryx_whole_process.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cp -r "$staged" "$work/ryxgui"
exe="$work/ryxgui/bin/ryxgui.exe"

# Every tenth line holds "zebra" and every seventh "alpha" (a word that is
# no keyword of the commands): lines of 80
# characters, LF-terminated, no trailing blanks.
awk -v n="$lines" 'BEGIN {
  tail = "the quick brown fox jumps over the lazy dog and runs far away into the woods"
  for (i = 1; i <= n; i++) {
    extra = (i % 10 == 0) ? " zebra" : " text"
    if (i % 7 == 0) extra = extra " alpha"; else extra = extra " omega"
    s = sprintf("%07d%s %s", i, extra, tail)
    print substr(s, 1, 80)
  }
}' >"$work/source.txt"
bytes=$(stat -c %s "$work/source.txt")

# One job: a name, ryxgui's start command (QUIET keeps CHANGE's count, which
# the other two do not show either, from waiting in a message box), THE's commands (one a line) and
# Vim's commands (one a line, each given as +command).
declare -a jobs=(
  "exclude-and-delete|X ALL zebra;DELETE NX;SAVE;END|all ~/zebra/;top;delete *;all;file|v/zebra/d;wq"
  "change-all|CHANGE alpha beta ALL QUIET;SAVE;END|top;change /alpha/beta/ * *;file|%s/alpha/beta/g;wq"
)

# time_run OUT-FILE COMMAND...: runs the command, appends "seconds kilobytes".
time_run() {
  local out="$1"
  shift
  # A run that waits for ever (a message box nobody answers) is cut off.
  /usr/bin/time -f '%e %M' -o "$work/time.txt" timeout 300 "$@" >/dev/null 2>&1 </dev/null || true
  tail -1 "$work/time.txt" >>"$out"
}

median() { # the middle value of the numbers in column $2 of file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

wineserver -p >/dev/null 2>&1 || true
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true

printf 'whole process: %d lines, %d bytes, median of %d runs\n' "$lines" "$bytes" "$runs"
status=0
for job in "${jobs[@]}"; do
  IFS='|' read -r name ryxcmd thecmds vimcmds <<<"$job"
  : >"$work/ryx.times"
  : >"$work/the.times"
  : >"$work/vim.times"
  tr ';' '\n' <<<"$thecmds" | sed "s/.*/'&'/" >"$work/job.the"
  vimargs=()
  while IFS= read -r c; do vimargs+=("+$c"); done < <(tr ';' '\n' <<<"$vimcmds")
  for ((r = 1; r <= runs; r++)); do
    cp "$work/source.txt" "$work/ryx.txt"
    time_run "$work/ryx.times" wine "$exe" "/S'$ryxcmd'" "$(winepath -w "$work/ryx.txt")"
    cp "$work/source.txt" "$work/the.txt"
    time_run "$work/the.times" the -b -p "$work/job.the" "$work/the.txt"
    cp "$work/source.txt" "$work/vim.txt"
    time_run "$work/vim.times" vim.nox -es -u NONE -i NONE "${vimargs[@]}" "$work/vim.txt"
  done
  same=yes
  cmp -s "$work/ryx.txt" "$work/the.txt" || same=NO
  cmp -s "$work/ryx.txt" "$work/vim.txt" || same=NO
  [ "$same" = yes ] || status=1
  ryx_s=$(median "$work/ryx.times" 1) the_s=$(median "$work/the.times" 1) vim_s=$(median "$work/vim.times" 1)
  ryx_k=$(median "$work/ryx.times" 2) the_k=$(median "$work/the.times" 2) vim_k=$(median "$work/vim.times" 2)
  printf '%-20s %-8s %8s s %8.1f MiB\n' "$name" ryxgui "$ryx_s" "$(awk -v k="$ryx_k" 'BEGIN { print k / 1024 }')"
  printf '%-20s %-8s %8s s %8.1f MiB\n' "$name" THE "$the_s" "$(awk -v k="$the_k" 'BEGIN { print k / 1024 }')"
  printf '%-20s %-8s %8s s %8.1f MiB\n' "$name" Vim "$vim_s" "$(awk -v k="$vim_k" 'BEGIN { print k / 1024 }')"
  awk -v n="$name" -v rs="$ryx_s" -v ts="$the_s" -v vs="$vim_s" -v rk="$ryx_k" -v tk="$the_k" -v vk="$vim_k" \
    -v same="$same" 'BEGIN {
      printf "%-20s ryxgui/THE wall %.2fx, peak %.2fx; ryxgui/Vim wall %.2fx, peak %.2fx; results identical: %s\n",
        n, rs / ts, rk / tk, rs / vs, rk / vk, same
    }'
done
exit "$status"
