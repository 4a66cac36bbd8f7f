#!/usr/bin/env bash
# How well Korvelin's plots of Gerber copper layers ink their copper, and how fast they are made,
# on the KiCad 6 sample boards (../shared/samples/kicad6-gerber beside the clone). Run by hand; not
# part of CI. For every copper layer with its drill files (mm) and each pen width (PENS, default
# "0.2 0.3" mm) it
#   - plots the layer: korvelin subtract --origin gerber --pen-width P --drill PTH --drill NPTH
#   - renders the copper with gerbv at 1016 dpi (one pixel per plotter unit) over the same window
#   - compares them with korvelin_gerber_coverage (coverage, spill, holes inked, narrow share)
# and prints Korvelin's time and peak memory against gerbv exporting the layer to PNG at 1016 dpi
# (the median of RUNS runs each, alternating; default 3). The times depend on what else the
# machine runs: the load average (1, 5, 15 minutes) is printed before and after.
#
#   bash bench/gerber-coverage.sh [RUNS]
#
# Environment: KORVELIN (default build/src/app/korvelin), COVERAGE (default
# build/bench/korvelin_gerber_coverage), SAMPLES (default ../shared/samples/kicad6-gerber).
set -euo pipefail

runs=${1:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
korvelin=$(realpath "${KORVELIN:-$here/build/src/app/korvelin}")
coverage=$(realpath "${COVERAGE:-$here/build/bench/korvelin_gerber_coverage}")
samples=${SAMPLES:-$here/../shared/samples/kicad6-gerber}
pens=${PENS:-0.2 0.3}

for tool in gerbv /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install ${tool##*/}" >&2; exit 1; }
done
[[ -x $korvelin ]] || { echo "no korvelin binary at $korvelin: cmake --build build --target korvelin" >&2; exit 1; }
[[ -x $coverage ]] || { echo "no $coverage: cmake --build build --target korvelin_gerber_coverage" >&2; exit 1; }
[[ -d $samples ]] || { echo "sample folder $samples is absent" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command RUNS times; prints the median wall time (s) and the largest peak memory (MiB).
timed() {
    local times=() peak=0
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1 || true
        read -r t m <"$work/time"
        times+=("$t")
        ((m > peak)) && peak=$m
    done
    printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")" "$((peak / 1024))"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %4s %9s %7s %7s %6s %6s %7s %7s %6s %5s\n' layer pen coverage spill holes narrow "t(s)" "gerbv(s)" ratio "MiB" shift
for board in "$samples"/*/; do
    name=$(basename "$board")
    drills=()
    for d in "$board"drill-mm/*.drl; do drills+=(--drill "$d"); done
    holes=("$board"drill-mm/*.drl)
    for layer in "$board"*.gbr; do
        for pen in $pens; do
            out="$work/out.plt"
            if ! "$korvelin" subtract --origin gerber --pen-width "$pen" "${drills[@]}" -o "$out" "$layer" >"$work/log" 2>&1; then
                echo "$(basename "$layer"): korvelin failed:"; cat "$work/log"; continue
            fi
            # The plot's extent in plotter units, with a margin of 1 mm.
            read -r x0 y0 x1 y1 < <(grep -o 'PA -\?[0-9]*,-\?[0-9]*' "$out" | tr -d 'PA ' | tr ',' ' ' |
                awk 'NR==1{a=$1;b=$2;c=$1;d=$2} {if($1<a)a=$1; if($2<b)b=$2; if($1>c)c=$1; if($2>d)d=$2}
                     END{print a-40, b-40, c+40, d+40}')
            gerbv -x png -D 1016 -B 0 -O "$(awk -v v="$x0" 'BEGIN{printf "%.6f", v/1016}')x$(awk -v v="$y0" 'BEGIN{printf "%.6f", v/1016}')" \
                -W "$(awk -v v="$((x1 - x0))" 'BEGIN{printf "%.6f", v/1016}')x$(awk -v v="$((y1 - y0))" 'BEGIN{printf "%.6f", v/1016}')" \
                -b '#FFFFFF' -f '#000000FF' -o "$work/copper.png" "$layer" 2>/dev/null
            if ! figures=$("$coverage" "$work/copper.png" "$x0" "$y0" "$out" "$pen" "${holes[@]}" 2>"$work/log"); then
                echo "$(basename "$layer"): the comparison failed:"; cat "$work/log"; continue
            fi
            read -r kt kmem < <(timed "$korvelin" subtract --origin gerber --pen-width "$pen" "${drills[@]}" -o "$out" "$layer")
            read -r gt _ < <(timed gerbv -x png -D 1016 -o "$work/g.png" "$layer")
            cov=$(awk '{print $2}' <<<"$figures"); spill=$(awk '{print $5}' <<<"$figures")
            inked=$(awk '{print $9"/"$11}' <<<"$figures"); narrow=$(awk '{print $13}' <<<"$figures")
            shift=$(awk '{print $NF}' <<<"$figures")
            printf '%-34s %4s %8s%% %6s%% %7s %5s%% %6s %7s %7s %6s %5s\n' "$name/$(basename "$layer" .gbr | sed 's/.*-//')" "$pen" \
                "$cov" "$spill" "$inked" "$narrow" "$kt" "$gt" "$(awk -v a="$kt" -v b="$gt" 'BEGIN{printf "%.2f", (b > 0 ? a / b : 0)}')" "$kmem" "$shift"
        done
    done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
