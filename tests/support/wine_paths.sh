# Shared by the shell libraries of the tests that run programs under Wine.

# The Windows form of a path of ours. A Wine process that fails to start
# prints nothing: it is asked again, up to three times, and what Wine said
# on each failed try goes to the test's output, so that a step run with an
# empty path is explained there.
winpath() {
  local out try err
  for try in 1 2 3; do
    err=$(mktemp)
    out=$(winepath -w "$1" 2>"$err") || out=""
    if [ -n "$out" ]; then
      rm -f "$err"
      printf '%s\n' "$out"
      return 0
    fi
    echo "winepath -w $1 gave nothing (try $try): $(head -c 400 "$err")" >&2
    rm -f "$err"
    sleep 1
  done
  return 1
}
