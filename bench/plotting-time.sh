#!/usr/bin/env bash
# Prints the plotting figures of the plain and the optimised output (--stats=kv, default plotter:
# 10 cm/s down, 40 cm/s up, 0.1 s a lift) for every HPGL sample in the full HPGL mode and for the
# dense benchmark boards with their drill files, with the ratios of the optimised to the plain
# figures and the time optimising adds to the job (median wall times of RUNS runs each, the plain
# and the optimised job taking turns, in one run of this script). Run by hand on a Release build;
# not part of CI.
#
#   bash bench/plotting-time.sh [RUNS]        (default 3)
#
# Environment: KORVELIN (the binary; default build-release/src/app/korvelin, else
# build/src/app/korvelin), SAMPLES (default ../shared/samples), GEN_BOARD (default
# ../shared/bench/gen_board.py), BOARD_K (default "1 3").
set -euo pipefail

runs=${1:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
korvelin=${KORVELIN:-}
if [[ -z $korvelin ]]; then
    for candidate in "$here/build-release/src/app/korvelin" "$here/build/src/app/korvelin"; do
        [[ -x $candidate ]] && korvelin=$candidate && break
    done
fi
[[ -n $korvelin && -x $korvelin ]] || { echo "no korvelin binary: build one, or name it in KORVELIN=..." >&2; exit 1; }
korvelin=$(realpath "$korvelin")
samples=${SAMPLES:-$here/../shared/samples}
gen=${GEN_BOARD:-$here/../shared/bench/gen_board.py}
sizes=${BOARD_K:-1 3}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The wall time in seconds of running "$@" once.
wall_time() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

# The median of the numbers on stdin.
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# a / b, 0 when b is 0 (a plot that draws nothing).
ratio() { echo "if ($2 == 0) 0 else $1 / $2" | bc -l; }

# A value of the --stats=kv output.
value() { sed -n "s/^output\.$2=//p" "$1"; }

printf '| %-44s | %-21s | %-21s | %-17s | %-20s | %-14s |\n' "output of" "pen down plain/opt (m)" \
    "pen up plain/opt (m)" "lifts plain/opt" "time plain/opt (s)" "opt. adds"
printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..46})" "$(printf -- '-%.0s' {1..23})" \
    "$(printf -- '-%.0s' {1..23})" "$(printf -- '-%.0s' {1..19})" "$(printf -- '-%.0s' {1..22})" "$(printf -- '-%.0s' {1..16})"

# One row: the name, then the arguments of the job.
row() {
    local name=$1
    shift
    "$korvelin" subtract "$@" -o "$work/plain.plt" --stats=kv >"$work/plain.kv" 2>/dev/null || true
    "$korvelin" subtract "$@" -o "$work/opt.plt" --stats=kv --optimize >"$work/opt.kv" 2>/dev/null || true
    # The plain and the optimised job alternately, so that a change of the machine's load
    # weighs on both alike.
    local plain_times=() opt_times=() plain_time opt_time
    for ((i = 0; i < runs; i++)); do
        plain_times+=("$(wall_time "$korvelin" subtract "$@" -o "$work/t.plt")")
        opt_times+=("$(wall_time "$korvelin" subtract "$@" -o "$work/t.plt" --optimize)")
    done
    plain_time=$(printf '%s\n' "${plain_times[@]}" | median)
    opt_time=$(printf '%s\n' "${opt_times[@]}" | median)
    printf '| %-44s | %9.1f / %9.1f | %9.1f / %9.1f | %7d / %7d | %8.0f / %7.0f (%.2f) | %5.2f s (%.2f×) |\n' "$name" \
        "$(echo "$(value "$work/plain.kv" pen_down_mm) / 1000" | bc -l)" "$(echo "$(value "$work/opt.kv" pen_down_mm) / 1000" | bc -l)" \
        "$(echo "$(value "$work/plain.kv" pen_up_mm) / 1000" | bc -l)" "$(echo "$(value "$work/opt.kv" pen_up_mm) / 1000" | bc -l)" \
        "$(value "$work/plain.kv" lifts)" "$(value "$work/opt.kv" lifts)" \
        "$(value "$work/plain.kv" seconds)" "$(value "$work/opt.kv" seconds)" \
        "$(ratio "$(value "$work/opt.kv" seconds)" "$(value "$work/plain.kv" seconds)")" \
        "$(echo "$opt_time - $plain_time" | bc -l)" "$(echo "($opt_time - $plain_time) / $plain_time" | bc -l)"
}

if [[ -d $samples ]]; then
    while IFS= read -r plot; do
        row "${plot#"$samples"/}" --full-hpgl "$plot"
    done < <(find "$samples" -type f \( -iname '*.plt' -o -iname '*.hpgl' -o -iname '*.hpg' \) | sort)
else
    echo "sample folder $samples is absent: the samples are left out" >&2
fi

if [[ -f $gen ]]; then
    for k in $sizes; do
        (cd "$work" && BOARD_K=$k python3 "$gen" "board$k.plt" "board$k.drd" >/dev/null)
        row "benchmark board K = $k, with its drill file" "$work/board$k.plt" --drill "$work/board$k.drd"
    done
else
    echo "board generator $gen not found: the boards are left out" >&2
fi

# The times depend on what else the machine runs.
echo "load average (1, 5, 15 min): $load_before at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
