#!/usr/bin/env bash
# run.sh [options] [program options...]: installs what is missing, builds the program and the
# simulators (scripts/test.sh builds the tests and benches) and starts the program connected to
# the simulated receiver, which runs in the background on a free loopback TCP port (its command
# log in build/release/run/simrcv.log) and is stopped when the program ends. The demo keeps its
# settings in build/release/run/config, never the user's own.
#   --device SPEC   connect to a real device instead (/dev/ttyUSB0[@baud] or tcp:HOST:PORT), with
#                   the user's own settings and no simulator
#   --no-connect    start unconnected (no simulator)
#   --sim-modem PORT=MODEL[:SECOND][@RATE]   a simulated modem on a port of the simulated
#                   receiver (repeatable; ferrox-simrcv --modem); without one the receiver carries
#                   its cellular module, a PHS8, on dev/ser/d, and without any --sim option a
#                   SATELLINE M3-R3 radio sits on the default receiver's serial A
#   --sim-receiver-model TEXT   the simulated receiver's model (ferrox-simrcv --receiver-model)
#   --sim-tree FILE the simulated receiver's parameter tree (ferrox-simrcv --tree)
# Other options go to the program (--help lists them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
device=""
connect=1
args=()
sim_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --device)
      [ $# -ge 2 ] || { echo "run.sh: --device needs /dev/ttyX[@baud] or tcp:HOST:PORT" >&2; exit 2; }
      device=$2; shift 2 ;;
    --no-connect) connect=0; shift ;;
    --sim-modem|--sim-receiver-model|--sim-tree)
      [ $# -ge 2 ] || { echo "run.sh: $1 needs a value" >&2; exit 2; }
      case "$1" in
        --sim-modem) sim_args+=(--modem "$2") ;;
        --sim-receiver-model) sim_args+=(--receiver-model "$2") ;;
        --sim-tree) sim_args+=(--tree "$2") ;;
      esac
      shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
offscreen=0
for arg in "${args[@]+"${args[@]}"}"; do [ "$arg" = --screenshot ] && offscreen=1; done
if [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then offscreen=1; fi
if [ $offscreen = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display here; for a picture instead run: QT_QPA_PLATFORM=offscreen scripts/run.sh --screenshot FILE.png"
  exit 1
fi
bash "$here/scripts/install-deps.sh"
# Only what this script starts: the tests and benches are most of the build and wait for test.sh.
FERROX_TARGETS="ferrox ferrox-simrcv ferrox-simmodem" bash "$here/scripts/build.sh" "$here/build/release"
bin=$here/build/release
if [ -n "$device" ]; then
  exec "$bin/ferrox/ferrox" --connect "$device" "${args[@]+"${args[@]}"}"
fi
run=$bin/run
mkdir -p "$run/config"
if [ $connect = 0 ]; then
  exec "$bin/ferrox/ferrox" --config "$run/config" "${args[@]+"${args[@]}"}"
fi
# The default receiver's radio on serial A and its own cellular module, unless modems are named.
have_modem=0
for arg in "${sim_args[@]+"${sim_args[@]}"}"; do [ "$arg" = --modem ] && have_modem=1; done
if [ ${#sim_args[@]} -eq 0 ]; then sim_args=(--modem dev/ser/a=SATELLINE_M3-R3); fi
if [ $have_modem = 0 ]; then sim_args+=(--modem dev/ser/d=PHS8); fi
. "$here/scripts/simrcv-start.sh"
trap stop_simrcv EXIT
start_simrcv "$bin/simulator/ferrox-simrcv" "$run/simrcv.log" "${sim_args[@]+"${sim_args[@]}"}" || exit 1
status=0
"$bin/ferrox/ferrox" --config "$run/config" --connect "tcp:127.0.0.1:$sim_port" "${args[@]+"${args[@]}"}" || status=$?
exit $status
