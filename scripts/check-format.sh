#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as .clang-format says; with --fix,
# formats them in place. The Debian 12 clang-format (14) is the reference: another version may
# break lines differently, so it is the one asked for.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: run scripts/install-deps.sh (or apt-get install clang-format-14)" >&2
    exit 1
fi

# tests/layers/ holds fixtures whose line numbers a test names: they stay as written.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:tests/layers/')
if [[ "${1:-}" == --fix ]]; then
    "$tool" -i "${files[@]}"
    exit 0
fi
log="$(mktemp "${TMPDIR:-/tmp}/korvelin-format.XXXXXX")"
trap 'rm -f "$log"' EXIT
if ! "$tool" --dry-run --Werror "${files[@]}" 2>"$log"; then
    grep -E '^[^ ].*(error|warning):' "$log" | cut -d: -f1 | sort -u |
        sed 's/^/not formatted: /' >&2
    echo "run  bash scripts/check-format.sh --fix  and commit the result" >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
