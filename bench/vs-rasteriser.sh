#!/usr/bin/env bash
# Times Korvelin's batch job against Debian's plain HPGL rasteriser hp2xx drawing the same plot at
# one pixel per plotter unit. Run by hand on a Release build; not part of CI.
#
#   bash bench/vs-rasteriser.sh [RUNS]        (default 5 runs per board)
#
# For each board size K (BOARD_K, default "1 2 3 4") it writes the dense board of gen_board.py (not
# in this repository: the shared bench folder beside the clone, ../shared/bench/), then runs, alternately and RUNS times each:
#   job      korvelin subtract board.plt --drill board.drd -o out.plt
#   no drill korvelin subtract board.plt -o out.plt          (load and save)
#   hp2xx    hp2xx -q -m pbm -d 1016 -t -f out.pbm board.plt
# and prints, from that one run, the median wall times and their ratios to hp2xx's, the median
# system times, and the median peak memory of each beside hp2xx's with the job's ratio to it. The
# last column is the size of one raster of the board at one bit per pixel ((largest X + 100) x
# (largest Y + 100) / 8 bytes): the whole job holds two (the drill layer and the work raster,
# which shares the drill layer's words when it lies at the origin), the job without a drill file
# none, since the batch command draws the source only for a dump.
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
sizes=${BOARD_K:-1 2 3 4}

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

# Runs a command once; appends its wall time in seconds to $1.times, its system time to $1.sys and
# its peak memory in KiB to $1.mem.
measure() {
    local name=$1
    shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -o "$work/time.out" -f '%M %U %S' "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", (b - a) / 1e9 }' >>"$work/$name.times"
    awk '{ print $1 }' "$work/time.out" >>"$work/$name.mem"
    awk '{ print $3 }' "$work/time.out" >>"$work/$name.sys"
}

median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One raster of the board in MiB: the largest PA coordinates plus the margin of 100, 1 bit a pixel.
raster_mib() {
    grep -o 'PA *-\?[0-9]*,-\?[0-9]*' "$1" | tr -d 'PA ' |
        awk -F, 'BEGIN { x = 0; y = 0 } { if ($1 > x) x = $1; if ($2 > y) y = $2 }
                 END { printf "%.1f", (x + 100) * (y + 100) / 8 / 1048576 }'
}

echo "korvelin: $korvelin"
echo "hp2xx:    $(command -v hp2xx)"
echo "runs per board: $runs, alternating; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-3s %7s %9s %7s %9s %13s %7s %9s %7s %8s %10s %8s %10s %9s\n' K job_s nodrill_s hp2xx_s job/hp2xx \
    nodrill/hp2xx sys_job sys_nodrl sys_hp2 job_MiB nodrill_MiB hp2_MiB job/hp2_mem bit_MiB
for k in $sizes; do
    dir="$work/k$k"
    mkdir -p "$dir"
    (cd "$dir" && BOARD_K=$k python3 "$gen" board.plt board.drd)
    rm -f "$work"/*.times "$work"/*.mem "$work"/*.sys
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
    awk -v k="$k" -v job="$job" -v nodrill="$nodrill" -v ref="$ref" -v js="$(median job.sys)" \
        -v ns="$(median nodrill.sys)" -v rs="$(median hp2xx.sys)" -v jm="$(median job.mem)" \
        -v nm="$(median nodrill.mem)" -v rm="$(median hp2xx.mem)" -v r="$(raster_mib "$dir/board.plt")" \
        'BEGIN { printf "%-3s %7.3f %9.3f %7.3f %9.2f %13.2f %7.3f %9.3f %7.3f %8.1f %10.1f %8.1f %10.2f %9s\n", k, job,
                 nodrill, ref, job / ref, nodrill / ref, js, ns, rs, jm / 1024, nm / 1024, rm / 1024, jm / rm, r }'
    rm -rf "$dir"
done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Without --dump the masks are held at one bit per pixel: the whole job holds the drill layer and"
echo "the work raster (sharing its words), the job without a drill file none (the source is drawn only"
echo "for --dump)."
