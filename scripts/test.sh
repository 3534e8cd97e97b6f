#!/usr/bin/env bash
# test.sh: installs what is missing, checks that no file includes a header of a layer above its
# own, then builds and runs every test: the normal build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the programs that start threads under ThreadSanitizer, and a short
# run of each fuzz target. Each stage's wall time is printed as it ends and all of them at the end.
# Set FERROX_QUICK=1 to run only the normal build's tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
t_start=$(date +%s)
stage_times=()
stage_name=""
stage_t0=0
stage() {
  stage_end
  stage_name=$1
  stage_t0=$(date +%s)
  echo "== $1"
}
stage_end() {
  if [ -n "$stage_name" ]; then
    local t=$(( $(date +%s) - stage_t0 ))
    stage_times+=("$(printf '%6ds  %s' "$t" "$stage_name")")
    echo "-- $stage_name: ${t}s"
    stage_name=""
  fi
}
report_times() {
  local rc=$?
  stage_end
  echo "== stage times ($(nproc) cores)"
  for line in "${stage_times[@]}"; do echo "$line"; done
  printf '%6ds  total\n' "$(( $(date +%s) - t_start ))"
  exit $rc
}
trap report_times EXIT

stage "install what is missing"
bash "$here/scripts/install-deps.sh"

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
jobs=$(nproc)
# A stage's first minute is held by its costliest tests, and most of those wait on programs of their
# own on the real clock (a detection over a pty) with the cores nearly idle: half as many tests again
# as cores keeps them busy then, and later costs only a little more switching.
test_jobs=$(( jobs + (jobs + 1) / 2 ))
# On CI the stages' build folders go once their tests pass: full builds side by side once filled
# the runner's disk, and a passed stage's objects are not looked at again.
drop_passed_build() {
  if [ "${CI:-}" = "true" ]; then rm -rf "$1"; fi
}
# Tests that need a display run under a virtual one.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

stage "include directions"
python3 "$here/scripts/check-layers.py" "$here"

stage "release build"
bash "$here/scripts/build.sh" "$here/build/release" -DFERROX_WERROR=$werror
stage "release tests"
(cd "$here/build/release" && ctest --output-on-failure --parallel "$test_jobs" --timeout 300)

if [ "${FERROX_QUICK:-0}" = "1" ]; then exit 0; fi
# A sanitizer stage with no test times of its own yet starts its slowest tests first as the release
# run measured them, so it does not end waiting on one long test alone.
costs=$(mktemp)
cp "$here/build/release/Testing/Temporary/CTestCostData.txt" "$costs" 2>/dev/null || true
with_costs() {
  local data=$1/Testing/Temporary/CTestCostData.txt
  if [ ! -s "$data" ] && [ -s "$costs" ]; then
    mkdir -p "$(dirname "$data")"
    cp "$costs" "$data"
  fi
}
drop_passed_build "$here/build/release"

# The stages run one after the other: a build beside the stage before it, even at the lowest
# priority, slowed that stage's tests by more than it gained.
stage "build under AddressSanitizer and UndefinedBehaviorSanitizer"
# Line tables only: a report keeps its file and line, the build stays short.
bash "$here/scripts/build.sh" "$here/build/asan" -DFERROX_WERROR=$werror -DFERROX_SANITIZE=ON -DFERROX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
with_costs "$here/build/asan"
(cd "$here/build/asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp" \
   UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure --parallel "$test_jobs" --timeout 600)
drop_passed_build "$here/build/asan"

stage "ThreadSanitizer build"
# Only these programs are built here; ctest stands in a failing *_NOT_BUILT entry for the rest, and
# the program's process tests need the program and the simulator, which this stage does not build.
# Left out, as neither they nor the code they test start a thread:
#   test_almanac: almanac files read and written on the test's own thread.
#   test_pellard_variant, test_pellard_xml: values and XML documents, no thread or wait.
#   test_props: the property model alone, changed and read on the test's thread.
#   test_radiofiles: the radio files' formats, read and written in memory.
#   test_stream, test_zqv: decoders and command texts fed from buffers on the test's thread.
tsan_tests=(
  test_replay
  test_session
  test_statuspages
  test_ports
  test_transfer
  test_detect
  test_pellard_store
  test_mate
  test_listeners
  test_status
  test_modem
  test_qwl
  test_tessanlib
  test_receiverinfo
  test_xmodem
  test_bluetooth
  test_tracking
  test_modemsheet
  test_firmware
  test_logging
  test_satellites
  test_ntrip
  test_ports_sheet
  test_network
  test_explorer
  test_sensors
  test_driver_wizard
  test_clt
  test_comslot
  test_positions
  test_pellard_core
  test_pellard_sys
  test_pellard_text
  test_sim
  test_simsky
  test_drivers
  test_corvelui
  test_ferrox
  test_frequency
  test_quilmet
  test_tessanlib_data
  test_settingsfile
  test_settingswizards
  test_satel
  test_cellular
  test_dialect
  test_arwest
)
# -O1 with line tables only: reports keep their file and line, the build stays short.
FERROX_TARGETS="${tsan_tests[*]}" bash "$here/scripts/build.sh" "$here/build/tsan" \
  -DFERROX_WERROR=$werror -DFERROX_TSAN=ON -DFERROX_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
stage "ThreadSanitizer tests"
with_costs "$here/build/tsan"
# The program's own process tests are left out: this stage builds neither the program nor the simulator.
(cd "$here/build/tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/scripts/tsan.supp" \
   ctest --output-on-failure --parallel "$test_jobs" --timeout 600 -E '_NOT_BUILT$|^Ferrox(Smoke|Options|KeysOnXDisplay)')
drop_passed_build "$here/build/tsan"

stage "fuzz build"
bash "$here/scripts/fuzz.sh" --build-only
stage "fuzz"
bash "$here/scripts/fuzz.sh" "${FERROX_FUZZ_SECONDS:-30}" "$here/build/fuzz"
drop_passed_build "$here/build/fuzz"
