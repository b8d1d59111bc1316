#!/usr/bin/env bash
# A file of some megabytes saved over and over by ryxgui, with and without a
# backup, while a process of the host polls its name without pause: the
# name never goes missing, and whenever it is read it holds the old bytes
# or the new ones, whole. A program killed at any moment of its save thus
# leaves the file under its name.
# The saves come from a macro run by the start command; each changes the
# first line between two texts and saves, so the file's contents take turns
# between two known states.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

user="$work/ryxgui/user"
rounds=12
printf '%s\r\n' \
  'int i;' \
  'void main(void)' \
  '{' \
  '    i = 0;' \
  "    while (i < $rounds) {" \
  '        ryxservice("CMD", "CHANGE AAAAAAAA BBBBBBBB FIRST");' \
  '        ryxservice("CMD", "SAVE");' \
  '        ryxservice("CMD", "CHANGE BBBBBBBB AAAAAAAA FIRST");' \
  '        ryxservice("CMD", "SAVE");' \
  '        i++;' \
  '    }' \
  '}' >"$user/SAVELOOP.C"

# The two states of the file: its first line holds one text or the other.
state_file() { # text, file
  {
    printf 'first line %s\r\n' "$1"
    seq -f 'line %06g of a file that is saved over and over while it is watched' 1 60000 | sed 's/$/\r/'
  } >"$2"
}
state_file AAAAAAAA "$work/state_a"
state_file BBBBBBBB "$work/state_b"
sum_a=$(cksum <"$work/state_a")
sum_b=$(cksum <"$work/state_b")
[ "$(stat -c %s "$work/state_a")" -gt 3000000 ] || fail "the file is smaller than meant"

# watch FILE STOP LOG: polls until the file STOP exists; every miss of the
# name and every contents that is neither state goes into LOG; the number
# of looks and of reads into LOG.count.
watch() {
  local file="$1" stop="$2" log="$3" looks=0 reads=0 sum
  : >"$log"
  while [ ! -e "$stop" ]; do
    [ -e "$file" ] || echo "the name was missing at look $looks" >>"$log"
    looks=$((looks + 1))
    if [ $((looks % 400)) = 0 ]; then
      if sum=$(cksum <"$file" 2>/dev/null); then
        reads=$((reads + 1))
        [ "$sum" = "$sum_a" ] || [ "$sum" = "$sum_b" ] || echo "neither state at look $looks: $sum" >>"$log"
      else
        echo "the name could not be read at look $looks" >>"$log"
      fi
    fi
  done
  echo "$looks $reads" >"$log.count"
}

# backup mode | the backup's name beside the file ("" for none)
cases=(
  "NEVER|"
  "ALWAYS|watched.txt.bak"
)
for c in "${cases[@]}"; do
  mode="${c%%|*}"
  bak="${c#*|}"
  dir="$work/$mode"
  mkdir -p "$dir"
  file="$dir/watched.txt"
  cp "$work/state_a" "$file"
  stop="$dir/stop"
  rm -f "$stop"
  watch "$file" "$stop" "$dir/watch.log" &
  watcher=$!
  start_ryxgui "/S'BACKUP $mode;SAVELOOP;END'" "$(winpath "$file")"
  wait_exit "$started_pid" 100
  touch "$stop"
  wait "$watcher" || true
  [ "$exit_code" = 0 ] || fail "$mode: exit code $exit_code, expected 0"
  if [ -s "$dir/watch.log" ]; then
    fail "$mode: $(wc -l <"$dir/watch.log") bad looks, the first: $(head -3 "$dir/watch.log" | tr '\n' ';')"
  fi
  read -r looks reads <"$dir/watch.log.count"
  echo "$mode: $looks looks at the name, $reads reads of it"
  [ "$reads" -ge 10 ] || fail "$mode: the watcher read the file only $reads times"
  [ "$(cksum <"$file")" = "$sum_a" ] || fail "$mode: the file does not hold its last saved state"
  if [ -n "$bak" ]; then
    [ "$(cksum <"$dir/$bak")" = "$sum_b" ] || fail "$mode: the backup does not hold the state before the last save"
  else
    [ -z "$(ls "$dir" | grep -i '\.bak$')" ] || fail "$mode: a backup was made"
  fi
  left=$(ls -A "$dir" | grep -v -e '^watched\.txt$' -e '^watched\.txt\.bak$' -e '^stop$' -e '^watch\.log' || true)
  [ -z "$left" ] || fail "$mode: left beside the file: $left"
done

finish
