#!/usr/bin/env bash
# The real program on a virtual X display, driven by the keyboard as a person drives it: the
# arrow keys select Tools in the action list, Enter opens its window, Escape closes it. Every key
# goes through the X server (XTEST), so the whole path a key takes is the program's own. Waits
# are bounded polls of the display's windows, never a fixed time.
# xkeys.sh SIMRCV PROGRAM; exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
sim_bin=$1 program=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
log=$work/simrcv.log
. "$(dirname "$0")/../../scripts/simrcv-start.sh"
xvfb_pid="" program_pid=""
cleanup() {
  [ -n "$program_pid" ] && { kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; }
  stop_simrcv
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
# A free display: the server names the one it took.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  # Only a whole line: "1" of a "10" still being written is another display.
  if [ -s "$work/display" ] && [ -z "$(tail -c 1 "$work/display")" ]; then
    display=$(head -n 1 "$work/display")
    break
  fi
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
start_simrcv "$sim_bin" "$log" || { cat "$log"; exit 1; }
QT_QPA_PLATFORM=xcb "$program" --config "$work/config" --connect "tcp:127.0.0.1:$sim_port" >"$work/program.log" 2>&1 &
program_pid=$!

# until_true WHAT TRIES COMMAND...: polls the command until it succeeds, at most TRIES tenths of a second.
until_true() {
  local what=$1 tries=$2
  shift 2
  for _ in $(seq "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended while waiting for $what"; cat "$work/program.log"; exit 1; }
    sleep 0.1
  done
  echo "timed out waiting for $what"; cat "$work/program.log"; exit 1
}
windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; }
one_window() { [ "$(windows | wc -l)" = 1 ]; }
named() { for w in $(windows); do [ "$(xdotool getwindowname "$w")" = "$1" ] && echo "$w"; done; }
has_window() { [ -n "$(named "$1")" ]; }
no_window() { [ -z "$(named "$1")" ]; }
# Connected and idle: the receiver has answered the connect's last question and the connect's own
# windows are gone, leaving the main window with its list of actions.
until_true "the connection" 600 grep -q "print,rcv/id" "$log"
until_true "the main window alone" 600 one_window
main=$(windows)
# Tools is the list's third action on this receiver: Home and two steps right select it, Enter
# opens it (typing its name would select by the list's keyboard search, whose keys must come within
# a moment of each other, which a busy machine does not keep). The list is enabled and filled once
# the connect's last answers are in, which no window shows: a try whose keys came before that went
# to a disabled list; it is undone (a window it opened is closed by Escape) and made again.
opened="" tries=0
for _ in $(seq 10); do
  tries=$((tries + 1))
  xdotool windowfocus --sync "$main"
  xdotool key Home Right Right Return
  for _ in $(seq 30); do
    has_window Tools && { opened=1; break; }
    sleep 0.1
  done
  [ -n "$opened" ] && break
  for w in $(windows); do [ "$w" = "$main" ] || { xdotool windowfocus --sync "$w"; xdotool key Escape; }; done
  until_true "the main window alone again" 100 one_window
done
[ -n "$opened" ] || { echo "Enter on Tools opened no Tools window; windows: $(for w in $(windows); do xdotool getwindowname "$w"; done)"; cat "$work/program.log"; exit 1; }
xdotool windowfocus --sync "$(named Tools)"
xdotool key Escape
until_true "Escape to close Tools" 100 no_window Tools
one_window || { echo "other windows are open: $(for w in $(windows); do xdotool getwindowname "$w"; done)"; exit 1; }
echo "Tools opened by keys (try $tries) and closed by Escape"
