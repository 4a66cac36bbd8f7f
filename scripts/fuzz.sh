#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan in build-fuzz/ (warnings as errors) and
# runs each for a bounded time. New inputs go into a scratch corpus under build-fuzz/, never into
# git; a crash leaves its reproducer in build-fuzz/findings/<target>/ and fails the script.
#   bash scripts/fuzz.sh [seconds-per-target]   (default 30)
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found; fuzzing skipped (install with KORVELIN_WITH_FUZZ=1 scripts/install-deps.sh)"
  exit 0
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVELIN_FUZZ=ON -DKORVELIN_GUI=OFF -DKORVELIN_BENCH=OFF -DKORVELIN_WERROR=ON >/dev/null
ninja -C "$build" -j2 fuzz_hpgl fuzz_excellon fuzz_gerber fuzz_bmp

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-print_suppressions=0}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

status=0
for target in hpgl excellon gerber bmp; do
  case "$target" in
    bmp) max_len=16384 ;;
    *) max_len=8192 ;;
  esac
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  echo "fuzz.sh: fuzz_$target for ${seconds}s"
  # The seeds are read but not written: new finds go into the scratch corpus only.
  if ! "$build/fuzz/fuzz_$target" "$corpus" "$root/fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3000 -max_len="$max_len" \
      -artifact_prefix="$findings/" -print_final_stats=1 -seed="${KORVELIN_FUZZ_SEED:-0}" \
      >"$build/fuzz_$target.log" 2>&1; then
    echo "fuzz.sh: fuzz_$target found a fault; see $build/fuzz_$target.log and $findings/" >&2
    tail -n 40 "$build/fuzz_$target.log" >&2
    status=1
  fi
  grep -E "^Done [0-9]+ runs" "$build/fuzz_$target.log" || true
done
exit "$status"
