#!/usr/bin/env bash
# The set-up's package step on a machine where some packages were never
# installed: dpkg-query and apt-get are replaced on PATH by stand-ins that
# answer as the real ones do (dpkg-query exits 1 and says "no packages found
# matching" for a name it has never seen), so the step runs for real without
# touching the machine.
#   setup_packages_test.sh [setup.sh]
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
setup="${1:-$here/scripts/setup.sh}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fakes="$work/bin"
mkdir -p "$fakes"

cat >"$fakes/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# -W -f=FORMAT NAME...: a line for each installed name; a name never
# installed is said on stderr and makes the status 1.
status=0
for a in "$@"; do
  case "$a" in -*) continue ;; esac
  if grep -qxF "$a" "$FAKE_INSTALLED"; then
    printf '%s\tinstall ok installed\n' "$a"
  else
    echo "dpkg-query: no packages found matching $a" >&2
    status=1
  fi
done
exit $status
FAKE
cat >"$fakes/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_APT_LOG"
case " $* " in
  *" update "*)
    if [ "${FAKE_OFFLINE:-0}" = 1 ]; then
      echo "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'"
      echo "W: Some index files failed to download. They have been ignored, or old ones used instead."
    fi
    exit 0 ;;
  *" install "*)
    if [ "${FAKE_INSTALL_STATUS:-0}" != 0 ]; then
      echo "E: Unable to locate package ${*: -1}" >&2
      exit "$FAKE_INSTALL_STATUS"
    fi
    exit 0 ;;
esac
exit 0
FAKE
cat >"$fakes/id" <<'FAKE'
#!/usr/bin/env bash
[ "${1:-}" = -u ] && { echo 0; exit 0; }
exec /usr/bin/id "$@"
FAKE
chmod +x "$fakes"/*

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the package step: installed names, wanted names, environment.
run_setup() {
  local installed="$1" wanted="$2"
  shift 2
  printf '%s\n' $installed >"$work/installed"
  : >"$work/apt.log"
  env PATH="$fakes:$PATH" FAKE_INSTALLED="$work/installed" FAKE_APT_LOG="$work/apt.log" \
    RYX_SETUP_PACKAGES="$wanted" RYX_SETUP_PACKAGES_ONLY=1 RYX_BUILD_DIR="$work/build" "$@" \
    bash "$setup" >"$work/out" 2>"$work/err"
}

# Case table: name | installed | wanted | environment | status | apt-get install args | stderr must hold
while IFS='|' read -r name installed wanted envs want_status want_install want_err; do
  [ -n "$name" ] || continue
  status=0
  before=$failures
  # shellcheck disable=SC2086
  run_setup "$installed" "$wanted" $envs || status=$?
  got_install=$(grep -E '(^| )install ' "$work/apt.log" | sed 's/.*--no-install-recommends //' || true)
  if [ "$want_status" = 0 ] && [ "$status" -ne 0 ]; then
    fail "$name: status $status, expected 0; stderr: $(cat "$work/err")"
  fi
  if [ "$want_status" != 0 ] && [ "$status" -eq 0 ]; then
    fail "$name: status 0, expected a failure"
  fi
  if [ "$got_install" != "$want_install" ]; then
    fail "$name: apt-get install got '$got_install', expected '$want_install'"
  fi
  if [ -n "$want_err" ] && ! grep -qF -- "$want_err" "$work/err"; then
    fail "$name: stderr lacks '$want_err': $(cat "$work/err")"
  fi
  if [ "$status" -ne 0 ] && [ ! -s "$work/err" ]; then
    fail "$name: failed with status $status and said nothing"
  fi
  [ "$failures" -eq "$before" ] && echo "ok: $name"
done <<'CASES'
all installed|cmake zip|cmake zip||0||
one never installed|cmake zip|cmake ryx-never-installed zip||0|ryx-never-installed|
none installed||cmake zip||0|cmake zip|
install fails|cmake|cmake ryx-never-installed zip|FAKE_INSTALL_STATUS=100|100|ryx-never-installed zip|step 'install packages' failed (status 100): apt-get install ryx-never-installed zip
sources unreachable|cmake|cmake ryx-never-installed|FAKE_OFFLINE=1 FAKE_INSTALL_STATUS=100|100|ryx-never-installed|could not reach the package sources
CASES

# With nothing missing, apt-get is not asked at all (the quick start).
run_setup "cmake zip" "cmake zip" || true
[ -s "$work/apt.log" ] && fail "nothing missing, yet apt-get ran: $(cat "$work/apt.log")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "setup package step: all cases passed"
