#!/usr/bin/env bash
# The window's peak memory and longest event-loop stall at each stage (see
# tests/app/window/WindowMemory.cpp) on the dense boards of gen_board.py, one fresh process per
# board. Run by hand; not part of CI.
#
#   bash bench/window-memory.sh              (BOARD_K, default "1 3")
#
# Environment: DRIVER (default build/tests/app/window/korvelin_window_memory), GEN_BOARD (the
# generator, default ../shared/bench/gen_board.py beside the clone), BOARD_K (the sizes).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
driver=$(realpath "${DRIVER:-$here/build/tests/app/window/korvelin_window_memory}")
gen=${GEN_BOARD:-$here/../shared/bench/gen_board.py}
[[ -x $driver ]] || { echo "no driver at $driver: cmake --build build --target korvelin_window_memory" >&2; exit 1; }
[[ -f $gen ]] || { echo "board generator not found at $gen; name it with GEN_BOARD=..." >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for k in ${BOARD_K:-1 3}; do
    (cd "$work" && BOARD_K=$k python3 "$gen" board.plt board.drd >/dev/null)
    echo "== K = $k"
    (cd "$work" && "$driver" board.plt board.drd 2>/dev/null)
done
