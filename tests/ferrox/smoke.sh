#!/usr/bin/env bash
# The program as a user starts it: the simulated receiver on a free loopback TCP port, the
# program with its own settings folder, --connect to it and --screenshot. It must exit 0 and
# leave the picture, and the receiver must have seen the connect's commands in order.
# smoke.sh SIMRCV PROGRAM OUTDIR
set -euo pipefail
sim_bin=$1 program=$2 out=$3
work=$(mktemp -d)
log=$work/simrcv.log
"$sim_bin" --no-pty --tcp 0 >"$log" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT
port=""
# Guard only: the port is judged by the simulator's own line.
for _ in $(seq 200); do
  port=$(sed -n 's/^simulated receiver on tcp 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)
  [ -n "$port" ] && break
  kill -0 "$sim" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { echo "the simulated receiver printed no port:"; cat "$log"; exit 1; }
mkdir -p "$out"
shot=$out/connected.png
rm -f "$shot"
code=0
QT_QPA_PLATFORM=offscreen timeout 120 "$program" --config "$work/config" --connect "tcp:127.0.0.1:$port" \
  --screenshot "$shot" || code=$?
[ "$code" = 0 ] || { echo "the program ended with $code"; cat "$log"; exit 1; }
[ -s "$shot" ] || { echo "no screenshot at $shot"; exit 1; }
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "$shot is no PNG"; exit 1; }
# The connect's commands, in this order with others between.
expected=("print,/cur/term" "dm,/dev/tcp/a" "set,dev/tcp/a/echo,/dev/null" "set,dev/tcp/a/dup,/dev/null"
          "set,dev/tcp/a/ewrap,off" "print,rcv/id")
line=0
for command in "${expected[@]}"; do
  found=$(awk -v from="$line" -v c="$command" 'NR > from && index($0, "% " c "  ") { print NR; exit }' "$log")
  [ -n "$found" ] || { echo "'$command' not in the receiver's log after line $line:"; cat "$log"; exit 1; }
  line=$found
done
echo "connected; screenshot $shot"
