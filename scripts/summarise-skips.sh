#!/usr/bin/env bash
# Says how many tests a ctest run skipped, and why:  summarise-skips.sh BUILD CTEST_OUTPUT
# ctest counts a skipped test as passed ("100% tests passed") and lists it by name only; the
# reason is in the test's own output, which ctest keeps in BUILD/Testing/Temporary/LastTest.log:
# the line after GoogleTest's "Skipped", or a script's "SKIP: ..." line (exit code 77).
set -euo pipefail

build="$1" ctest_output="$2"
log="$build/Testing/Temporary/LastTest.log"

mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$ctest_output")
if ((${#skipped[@]} == 0)); then
    echo "skipped: none"
    exit 0
fi
if [[ ! -f "$log" ]]; then
    echo "skipped: ${#skipped[@]} tests (no $log to say why)"
    exit 0
fi

echo "skipped: ${#skipped[@]} tests, for these reasons (tests per reason):"
printf '%s\n' "${skipped[@]}" |
    awk -v log_file="$log" '
        # The names of the skipped tests, then the log, test by test.
        FILENAME != log_file { skipped[$0] = 1; next }
        /^[0-9]+\/[0-9]+ Test: / { name = substr($0, index($0, ": ") + 2); wanted = 0; next }
        wanted && !(name in reasons) { reasons[name] = $0 }
        { wanted = 0 }
        /: Skipped$/ { wanted = 1 }
        /^SKIP: / && !(name in reasons) { reasons[name] = substr($0, 7) }
        END {
            for (name in skipped)
                print (name in reasons && reasons[name] != "" ? reasons[name] : "(no reason given)")
        }' - "$log" | sort | uniq -c | sort -rn | sed 's/^ *\([0-9]*\) /  \1  /'
echo "(the README's \"Tests that skip\" says what each needs)"
