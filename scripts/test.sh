#!/usr/bin/env bash
# test.sh: installs what is missing, checks that no file includes a header of a layer above its
# own, then builds and runs every test: the normal build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the programs that start threads under ThreadSanitizer, and a short
# run of each fuzz target. Set FERROX_QUICK=1 to run only the normal build's tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
jobs=$(nproc)
# On CI the stages' build folders go once their tests pass: four full builds side by side once
# filled the runner's disk, and a passed stage's objects are not looked at again.
drop_passed_build() {
  if [ "${CI:-}" = "true" ]; then rm -rf "$1"; fi
}
# Tests that need a display run under a virtual one.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== include directions"
python3 "$here/scripts/check-layers.py" "$here"

echo "== build and test"
bash "$here/scripts/build.sh" "$here/build/release" -DFERROX_WERROR=$werror
(cd "$here/build/release" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

if [ "${FERROX_QUICK:-0}" = "1" ]; then exit 0; fi
drop_passed_build "$here/build/release"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
bash "$here/scripts/build.sh" "$here/build/asan" -DFERROX_WERROR=$werror -DFERROX_SANITIZE=ON -DFERROX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd "$here/build/asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp" \
   UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure --parallel "$jobs" --timeout 600)
drop_passed_build "$here/build/asan"

echo "== test the programs that start threads under ThreadSanitizer"
# Only these programs are built here; ctest stands in a failing *_NOT_BUILT entry for the rest, and
# the program's smoke test needs the program and the simulator, which this stage does not build.
tsan_tests=(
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
  test_settingsfile
)
# -O1 with line tables only: reports keep their file and line, the build stays short.
cmake -S "$here" -B "$here/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFERROX_WERROR=$werror \
  -DFERROX_TSAN=ON -DFERROX_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
cmake --build "$here/build/tsan" --parallel "$jobs" --target "${tsan_tests[@]}"
(cd "$here/build/tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/scripts/tsan.supp" \
   ctest --output-on-failure --parallel "$jobs" --timeout 600 -E '_NOT_BUILT$|^FerroxSmoke')
drop_passed_build "$here/build/tsan"

echo "== fuzz"
bash "$here/scripts/fuzz.sh" "${FERROX_FUZZ_SECONDS:-30}"
