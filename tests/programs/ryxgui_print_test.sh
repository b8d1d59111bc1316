#!/usr/bin/env bash
# PRINT in ryxgui prints the file on a real printer: a CUPS queue that
# writes PDF files, which Wine takes as its default printer. The printer
# setup box comes up on the first print and is confirmed with Enter; the
# text of the PDF that lands in the user's PDF folder is the file's text.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

command -v cupsd >/dev/null && command -v pdftotext >/dev/null ||
  { echo "cups and poppler-utils are not installed (scripts/setup.sh installs them)"; exit 1; }

# The print server: the one running, or one started here and stopped at the end.
cupsd_pid=""
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  /usr/sbin/cupsd -f >"$work/cupsd.log" 2>&1 &
  cupsd_pid=$!
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
stop_cupsd() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null || true
  cleanup
}
trap stop_cupsd EXIT
lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || { fail "lpadmin could not add the PDF queue"; finish; }
lpadmin -d PDF

# Where cups-pdf writes: its Out setting, with the user's home folder.
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -1)
out=${out:-'${HOME}/PDF'}
out=${out//\$\{HOME\}/$HOME}
mkdir -p "$out"
stamp="$work/stamp"
touch "$stamp"

mkdir -p "$work/src"
printf 'FIRST LINE OF THE PRINTOUT\r\nsecond line 12345\r\nlast line ZYXW\r\n' >"$work/src/printme.txt"

start_ryxgui "$(winpath "$work/src/printme.txt")"
pid=$started_pid
caption="printme.txt ($(winpath "$work/src"))"
if window=$(wait_window "$pid" "$(regex_quote "$caption")"); then
  sleep 1
  keys_to "$window" Home
  type_to "$window" "print"
  keys_to "$window" Return
  # The printer setup box of the first print: Enter takes the default printer.
  if box=$(wait_shown_window "$pid" "Print" 30); then
    keys_to "$box" Return
  else
    fail "no print box came up"
  fi
  # The PDF appears once CUPS has run the job.
  pdf=""
  for _ in $(seq 1 150); do
    pdf=$(find "$out" -name '*.pdf' -newer "$stamp" 2>/dev/null | head -1)
    [ -n "$pdf" ] && [ -s "$pdf" ] && break
    sleep 0.2
  done
  if [ -z "$pdf" ]; then
    fail "no PDF in $out; queue: $(lpstat -o 2>&1 | tr '\n' '|')"
  else
    sleep 1
    pdftotext -layout "$pdf" "$work/printed.txt" || fail "pdftotext could not read $pdf"
    cp "$pdf" "$work/printed.pdf"
    for text in "FIRST LINE OF THE PRINTOUT" "second line 12345" "last line ZYXW"; do
      grep -qF "$text" "$work/printed.txt" || fail "'$text' is not in the printout: $(tr '\n' '|' <"$work/printed.txt")"
    done
    rm -f "$pdf"
  fi
  close_window "$window"
else
  fail "no window with the caption '$caption'"
fi
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing"

finish
