#!/usr/bin/env bash
# The program as a user starts it: the simulated receiver on a free loopback TCP port, the
# program with its own settings folder, --connect to it and --screenshot. It must exit 0 and
# leave the picture, and the receiver must have seen the connect's commands in order.
# smoke.sh SIMRCV PROGRAM OUTDIR
set -euo pipefail
sim_bin=$1 program=$2 out=$3
work=$(mktemp -d)
log=$work/simrcv.log
. "$(dirname "$0")/../../scripts/simrcv-start.sh"
trap 'stop_simrcv; rm -rf "$work"' EXIT
start_simrcv "$sim_bin" "$log" || { cat "$log"; exit 1; }
port=$sim_port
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
