#!/usr/bin/env bash
# Runs the window without a display:  no-display.sh KORVELIN
# It must not abort inside Qt: one line points to the batch command, and the exit code is 1.
set -uo pipefail

program="$1"
expected="korvelin: no display: use korvelin subtract (see korvelin subtract --help)"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# With and without a source named, as a desktop entry or a user would start it.
for arguments in "" "plot.plt"; do
  err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $arguments 2>&1 >/dev/null)"
  code=$?
  [[ $code == 1 ]] || fail "'korvelin $arguments' without a display exits with $code, not 1"
  [[ "$err" == "$expected" ]] || fail "'korvelin $arguments' without a display prints '$err'"
done

# An empty variable is no display either.
err="$(DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= "$program" 2>&1 >/dev/null)"
code=$?
[[ $code == 1 && "$err" == "$expected" ]] || fail "empty display variables: exit $code, '$err'"

# The batch command needs no display.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" subtract --version)"
[[ $? == 0 && "$out" == "korvelin "* ]] || fail "'korvelin subtract --version' without a display: '$out'"

exit $((failures > 0))
