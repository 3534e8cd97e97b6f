# Sourced: start_simrcv BIN LOG [OPTION...] starts the simulated receiver on a free loopback TCP
# port in the background with a USB stick plugged in and the further simulator options given, its
# output into LOG, and sets sim_pid and sim_port. It
# waits for the simulator's own line naming the port (the loop is a guard, not a timer) and fails
# when none comes.
start_simrcv() {
  local bin=$1 log=$2
  shift 2
  : >"$log"
  "$bin" --no-pty --tcp 0 --stick "$@" >"$log" 2>&1 &
  sim_pid=$!
  sim_port=""
  for _ in $(seq 200); do
    sim_port=$(sed -n 's/^simulated receiver on tcp 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)
    [ -n "$sim_port" ] && return 0
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the simulated receiver did not start; see $log" >&2
  return 1
}

# stop_simrcv: ends the simulator start_simrcv started, by its pid.
stop_simrcv() {
  [ -n "${sim_pid:-}" ] || return 0
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
}
