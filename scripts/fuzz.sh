#!/usr/bin/env bash
# fuzz.sh [SECONDS] [BUILD_DIR]: runs each libFuzzer target for a fixed time, all at once; any
# finding fails the run. Without BUILD_DIR it first builds the targets alone with clang; the test
# script hands it its sanitizer build, whose fuzz targets are already there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-30}
dir=${2:-}
if [ -z "$dir" ]; then
  dir=$here/build/fuzz
  CC=clang CXX=clang++ bash "$here/scripts/build.sh" "$dir" -DFERROX_FUZZ=ON -DFERROX_TESTS=OFF \
    -DFERROX_BENCH=OFF -DFERROX_GUI=OFF
fi
# Every sanitizer report is a finding: none may let the run go on and end "without a finding".
export ASAN_OPTIONS=halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
shopt -s nullglob
targets=("$dir"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets"; exit 0; fi
pids=()
for t in "${targets[@]}"; do
  name=$(basename "$t")
  corpus=$dir/corpus/$name; mkdir -p "$corpus"
  seeds=$here/fuzz/seeds/${name#fuzz_}
  args=("$corpus"); [ -d "$seeds" ] && args+=("$seeds")
  ( "$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${args[@]}" \
      >"$dir/$name.log" 2>&1 || { echo "FUZZ FINDING in $name"; tail -n 40 "$dir/$name.log"; exit 1; } ) &
  pids+=($!)
done
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
for t in "${targets[@]}"; do
  name=$(basename "$t")
  echo "$name: $(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/$name.log" | tail -n 1) inputs/s"
done
[ $fail -eq 0 ] && echo "fuzz: ${#targets[@]} targets ran ${secs}s without a finding"
exit $fail
