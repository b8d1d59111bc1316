# Shared by the scripts: runs one named step and, when it fails, says on
# stderr which step failed and with what status, so no script ever ends with
# a bare non-zero exit.
#   step "what is being done" command args...
step() {
  local what="$1"
  shift
  local status=0
  "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "${step_prefix:-ryx}: step '$what' failed (status $status): $*" >&2
    return "$status"
  fi
}
