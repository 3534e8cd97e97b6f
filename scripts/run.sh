#!/usr/bin/env bash
# run.sh [args...]: installs what is missing, builds everything, and starts the program's
# main job. Until the program's shell exists this starts the simulated receiver (when it is
# built) so that it can be tried with a terminal.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$here/build/release"
bin=$here/build/release
if [ -x "$bin/ferrox/ferrox" ]; then exec "$bin/ferrox/ferrox" "$@"; fi
if [ -x "$bin/simulator/ferrox-simrcv" ]; then exec "$bin/simulator/ferrox-simrcv" "$@"; fi
echo "Built everything in $bin; the program and the simulated receiver are not built yet."
