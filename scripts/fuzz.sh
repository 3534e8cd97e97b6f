#!/usr/bin/env bash
# fuzz.sh [SECONDS] [BUILD_DIR]: runs each libFuzzer target for a fixed time, as many at once as
# there are cores (or FUZZ_JOBS); any finding fails the run. Without BUILD_DIR it first builds the
# targets alone with clang in build/fuzz; `fuzz.sh --build-only` only builds them (the test script
# times the build as a stage of its own).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_fuzz() {
  CC=clang CXX=clang++ bash "$here/scripts/build.sh" "$here/build/fuzz" -DFERROX_FUZZ=ON -DFERROX_TESTS=OFF \
    -DFERROX_BENCH=OFF -DFERROX_GUI=OFF
}
if [ "${1:-}" = "--build-only" ]; then build_fuzz; exit 0; fi
secs=${1:-30}
dir=${2:-}
if [ -z "$dir" ]; then
  dir=$here/build/fuzz
  build_fuzz
fi
# Every sanitizer report is a finding: none may let the run go on and end "without a finding".
export ASAN_OPTIONS=halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
shopt -s nullglob
targets=("$dir"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets"; exit 0; fi
# At most one target a core: a target that runs a protocol hands the processor between its threads
# many times an input, and with more targets than cores each hand-over waits for a time slice (27
# targets on 15 cores ran the detection target at a seventh of its rate alone). Each still runs
# its full time.
slots=${FUZZ_JOBS:-$(nproc)}
fail=0
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$slots" ]; then
    wait -n || fail=1
    running=$((running - 1))
  fi
  name=$(basename "$t")
  corpus=$dir/corpus/$name; mkdir -p "$corpus"
  seeds=$here/fuzz/seeds/${name#fuzz_}
  args=("$corpus"); [ -d "$seeds" ] && args+=("$seeds")
  ( "$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${args[@]}" \
      >"$dir/$name.log" 2>&1 || { echo "FUZZ FINDING in $name"; tail -n 40 "$dir/$name.log"; exit 1; } ) &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || fail=1
  running=$((running - 1))
done
for t in "${targets[@]}"; do
  name=$(basename "$t")
  echo "$name: $(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/$name.log" | tail -n 1) inputs/s"
done
[ $fail -eq 0 ] && echo "fuzz: ${#targets[@]} targets ran ${secs}s without a finding"
exit $fail
