#!/usr/bin/env bash
# Checks scripts/summarise-skips.sh on a ctest run as ctest writes it: three tests skipped for two
# reasons (GoogleTest's "Skipped" and a script's "SKIP:" with exit code 77), one passed.
#   summarise-skips-test.sh SCRIPT
set -uo pipefail

script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Testing/Temporary"

cat >"$work/ctest.txt" <<'OUT'
100% tests passed, 0 tests failed out of 4

The following tests did not run:
	  1 - Samples/SamplePlotTest.Loads/dip8 (Skipped)
	  2 - Samples/SamplePlotTest.Loads/pwm (Skipped)
	  4 - install_manual-renders (Skipped)
OUT

block() {  # NUMBER NAME OUTPUT...
  local number="$1" name="$2"
  shift 2
  printf '%s/4 Testing: %s\n%s/4 Test: %s\nCommand: "x"\nOutput:\n%s\n' "$number" "$name" "$number" "$name" \
    "----------------------------------------------------------"
  printf '%s\n' "$@"
  printf '<end of output>\nTest time =   0.01 sec\n%s\n\n' "----------------------------------------------------------"
}
{
  block 1 Samples/SamplePlotTest.Loads/dip8 "[ RUN      ] x" "t.cpp:76: Skipped" "sample folder /a/../shared/samples is absent" ""
  block 2 Samples/SamplePlotTest.Loads/pwm "[ RUN      ] y" "t.cpp:76: Skipped" "sample folder /a/../shared/samples is absent" ""
  block 3 Passing "[ RUN      ] z" "[       OK ] z"
  block 4 install_manual-renders "SKIP: groff is not installed (Debian package groff-base); scripts/install-deps.sh installs it"
} >"$work/Testing/Temporary/LastTest.log"

expected='skipped: 3 tests, for these reasons (tests per reason):
  2  sample folder /a/../shared/samples is absent
  1  groff is not installed (Debian package groff-base); scripts/install-deps.sh installs it
(the README'"'"'s "Tests that skip" says what each needs)'
printed="$(bash "$script" "$work" "$work/ctest.txt")" || { echo "FAIL: the script failed"; exit 1; }
if [[ "$printed" != "$expected" ]]; then
  echo "FAIL: printed"$'\n'"$printed"$'\n'"expected"$'\n'"$expected"
  exit 1
fi

# A run without skipped tests says so.
echo "100% tests passed, 0 tests failed out of 1" >"$work/ctest.txt"
printed="$(bash "$script" "$work" "$work/ctest.txt")"
[[ "$printed" == "skipped: none" ]] || { echo "FAIL: without skips it printed '$printed'"; exit 1; }
echo "ok"
