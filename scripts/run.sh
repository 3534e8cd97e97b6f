#!/usr/bin/env bash
# run.sh [args...]: installs what is missing, builds everything, and starts the program's
# main job. Until the program's shell exists this starts the simulated receiver (when it is
# built) so that it can be tried with a terminal. --help lists the options of what it starts.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$here/build/release"
bin=$here/build/release
for prog in "$bin/ferrox/ferrox" "$bin/simulator/ferrox-simrcv"; do
  [ -x "$prog" ] || continue
  for arg in "$@"; do
    if [ "$arg" = --help ] || [ "$arg" = -h ]; then
      echo "run.sh [options]: builds everything, then starts $(basename "$prog") with the options:"
      exec "$prog" --help
    fi
  done
  exec "$prog" "$@"
done
echo "Built everything in $bin; the program and the simulated receiver are not built yet."
