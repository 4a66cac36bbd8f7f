#!/usr/bin/env bash
# Times Korvelin's batch job against Debian's plain HPGL rasteriser hp2xx drawing the same plot at
# one pixel per plotter unit. Run by hand on a Release build; not part of CI.
#
#   bash bench/vs-rasteriser.sh [RUNS]        (default 5 runs per board)
#
# For each board size K (BOARD_K, default "1 2 3") it writes the dense board of gen_board.py (not
# in this repository: the shared bench folder beside the clone, ../shared/bench/), then runs, alternately and RUNS times each:
#   job      korvelin subtract board.plt --drill board.drd -o out.plt
#   no drill korvelin subtract board.plt -o out.plt          (load and save)
#   hp2xx    hp2xx -q -m pbm -d 1016 -t -f out.pbm board.plt
# and prints the median wall times, their ratios to hp2xx (and the ratios of the median processor
# times, user + system, which a busy machine disturbs less), and Korvelin's peak memory beside the
# size of one raster of the board ((largest X + 100) x (largest Y + 100) x 3 bytes): the whole job
# needs one (the drill layer), the job without a drill file none, since the batch command draws
# the source only for a dump.
#
# Environment: KORVELIN (the binary; default build-release/src/app/korvelin, else
# build/src/app/korvelin), GEN_BOARD (the generator), BOARD_K (the sizes).
set -euo pipefail

runs=${1:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
korvelin=${KORVELIN:-}
if [[ -z $korvelin ]]; then
    for candidate in "$here/build-release/src/app/korvelin" "$here/build/src/app/korvelin"; do
        [[ -x $candidate ]] && korvelin=$candidate && break
    done
fi
gen=${GEN_BOARD:-$here/../shared/bench/gen_board.py}
sizes=${BOARD_K:-1 2 3}

# The runs happen in a scratch folder, so a relative binary path must be made absolute first.
[[ -n $korvelin && -x $korvelin ]] && korvelin=$(realpath "$korvelin")

if ! command -v hp2xx >/dev/null; then
    echo "hp2xx is not installed: on Debian, run  apt-get install hp2xx  (as root)" >&2
    exit 1
fi
if [[ -z $korvelin || ! -x $korvelin ]]; then
    echo "no korvelin binary: build one with" >&2
    echo "  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-release -j2 --target korvelin" >&2
    echo "or name it in KORVELIN=..." >&2
    exit 1
fi
if [[ ! -f $gen ]]; then
    echo "board generator not found at $gen" >&2
    echo "The generator (gen_board.py, a Python 3 script writing board.plt and board.drd) is not part" >&2
    echo "of this repository: it comes from the shared bench folder beside the clone (../shared/bench/)," >&2
    echo "where the development machine keeps it. Name a copy with GEN_BOARD=/path/to/gen_board.py." >&2
    echo "Without it, build/bench/korvelin_bench times the same steps on a board it makes itself." >&2
    exit 1
fi
command -v python3 >/dev/null || { echo "python3 is missing (the board generator needs it): apt-get install python3" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command once; appends its wall time in seconds to $1.times, its processor time (user +
# system) to $1.cpu and its peak memory in KiB to $1.mem.
measure() {
    local name=$1
    shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -o "$work/time.out" -f '%M %U %S' "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", (b - a) / 1e9 }' >>"$work/$name.times"
    awk '{ print $1 }' "$work/time.out" >>"$work/$name.mem"
    awk '{ print $2 + $3 }' "$work/time.out" >>"$work/$name.cpu"
}

median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One raster of the board in MiB: the largest PA coordinates plus the margin of 100, 3 bytes a pixel.
raster_mib() {
    grep -o 'PA *-\?[0-9]*,-\?[0-9]*' "$1" | tr -d 'PA ' |
        awk -F, 'BEGIN { x = 0; y = 0 } { if ($1 > x) x = $1; if ($2 > y) y = $2 }
                 END { printf "%.1f", (x + 100) * (y + 100) * 3 / 1048576 }'
}

echo "korvelin: $korvelin"
echo "hp2xx:    $(command -v hp2xx)"
echo "runs per board: $runs, alternating; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-3s %7s %9s %7s %9s %13s %8s %12s %11s %11s %10s\n' K job_s nodrill_s hp2xx_s job/hp2xx nodrill/hp2xx cpu:job/ cpu:nodrill/ \
    job_peakMiB nodrill_MiB raster_MiB
for k in $sizes; do
    dir="$work/k$k"
    mkdir -p "$dir"
    (cd "$dir" && BOARD_K=$k python3 "$gen" board.plt board.drd)
    rm -f "$work"/*.times "$work"/*.mem
    cd "$dir"
    for ((i = 0; i < runs; ++i)); do
        measure job "$korvelin" subtract board.plt --drill board.drd -o out.plt
        measure hp2xx hp2xx -q -m pbm -d 1016 -t -f out.pbm board.plt
        measure nodrill "$korvelin" subtract board.plt -o out.plt
    done
    cd "$work"
    job=$(median job.times)
    nodrill=$(median nodrill.times)
    ref=$(median hp2xx.times)
    awk -v k="$k" -v job="$job" -v nodrill="$nodrill" -v ref="$ref" -v jc="$(median job.cpu)" \
        -v nc="$(median nodrill.cpu)" -v rc="$(median hp2xx.cpu)" -v jm="$(median job.mem)" \
        -v nm="$(median nodrill.mem)" -v r="$(raster_mib "$dir/board.plt")" \
        'BEGIN { printf "%-3s %7.3f %9.3f %7.3f %9.2f %13.2f %8.2f %12.2f %11.1f %11.1f %10s\n", k, job, nodrill, ref,
                 job / ref, nodrill / ref, jc / rc, nc / rc, jm / 1024, nm / 1024, r }'
    rm -rf "$dir"
done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "The whole job needs one raster (the drill layer; the work raster shares its pixels), the job"
echo "without a drill file none (the source is drawn only for --dump)."
