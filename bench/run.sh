#!/usr/bin/env bash
# run.sh [BUILD_DIR]: runs the benchmarks of the figures a user feels and prints their table:
# figure, goal, measured (min / median / max over FERROX_BENCH_RUNS runs, default 3). The machine
# may be shared and noisy: read the medians. FERROX_BENCH_SECONDS (default 20) is the span each
# CPU figure is measured over. Build the benchmarks first (they are part of the default build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
runs=${FERROX_BENCH_RUNS:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

# bench NAME FILTER: runs bench_NAME's benchmarks matching FILTER, FERROX_BENCH_RUNS times. A
# benchmark that is not built, or ends with an error or a signal, leaves NAME.failed with the
# reason: its rows say so, whatever part of its output it wrote.
bench() {
  local binary=$build/bench/bench_$1
  if [[ ! -x $binary ]]; then
    echo "run.sh: $binary is not built" >&2
    echo "not built" >"$out/$1.failed"
    return
  fi
  local status=0
  "$binary" --benchmark_filter="$2" --benchmark_repetitions="$runs" --benchmark_format=json \
    --benchmark_out="$out/$1.json" --benchmark_out_format=json >/dev/null 2>&1 || status=$?
  if ((status != 0)); then
    local reason="exit status $status"
    ((status > 128)) && reason="killed by signal $((status - 128))"
    echo "run.sh: bench_$1 failed ($reason)" >&2
    echo "$reason" >"$out/$1.failed"
  fi
}

bench sim_cpu 'SimulatorCpu'
bench status_sheet_cpu 'BM_StatusSheetAt20Hz'
bench io_idle 'BM_ReceiverIdleOverTcp'
bench stream_extract 'BM_Extract/1$'
bench sheet_open_stall 'BM_SheetOpenStall'
bench ferrox_connection 'BM_ConnectToActionList/0'
bench satel_radio 'BM_FrequencyOptions403To473'
bench settings_file 'Pty115200'

python3 - "$out" <<'EOF'
import json, os, statistics, sys

out = sys.argv[1]

class Failed(Exception):
    pass

def runs(name, prefix, counter):
    failed = os.path.join(out, name + ".failed")
    if os.path.exists(failed):
        with open(failed) as f:
            raise Failed("bench_%s failed (%s)" % (name, f.read().strip()))
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return []
    try:
        with open(path) as f:
            data = json.load(f)
    except ValueError:
        raise Failed("bench_%s failed (its output is cut short)" % name)
    values = []
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or not b["name"].startswith(prefix):
            continue
        if counter == "real_time_ms":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            values.append(b["real_time"] * scale)
        elif counter in b:
            values.append(b[counter])
    return values

def measured(values, unit, scale=1.0):
    if not values:
        return "not measured"
    v = sorted(x * scale for x in values)
    return "%.3g / %.3g / %.3g %s" % (v[0], statistics.median(v), v[-1], unit)

# figure, goal, benchmark file, benchmark name prefix, counter, unit
rows = [
    ("simulated receiver, position + satellites at 20 Hz, 1 client", "< 1% of a core", "sim_cpu", "SimulatorCpu/all:0/period_ms:50/clients:1/", "core_pct", "%"),
    ("simulated receiver, position + satellites at 20 Hz, 4 clients", "< 2%", "sim_cpu", "SimulatorCpu/all:0/period_ms:50/clients:4/", "core_pct", "%"),
    ("simulated receiver, position + satellites at 20 Hz, 4 clients, wake-ups", "(one an epoch: 20/s)", "sim_cpu", "SimulatorCpu/all:0/period_ms:50/clients:4/", "wakeups_per_s", "/s"),
    ("simulated receiver, all streams at 20 Hz, 1 client", "< 3%", "sim_cpu", "SimulatorCpu/all:1/period_ms:50/clients:1/", "core_pct", "%"),
    ("simulated receiver, all streams at 20 Hz, 4 clients", "< 5%", "sim_cpu", "SimulatorCpu/all:1/period_ms:50/clients:4/", "core_pct", "%"),
    ("simulated receiver, position + satellites at 1 Hz", "< 0.3%", "sim_cpu", "SimulatorCpu/all:0/period_ms:1000/clients:1/", "core_pct", "%"),
    ("Status sheet at 20 Hz, sky plot shown (the program)", "< 3%", "status_sheet_cpu", "BM_StatusSheetAt20Hz/SkyPlot/", "program_core_pct", "%"),
    ("Status sheet at 20 Hz, sky plot shown (UI thread)", "(within the above)", "status_sheet_cpu", "BM_StatusSheetAt20Hz/SkyPlot/", "ui_core_pct", "%"),
    ("Status sheet at 20 Hz, satellite list shown (the program)", "< 3%", "status_sheet_cpu", "BM_StatusSheetAt20Hz/SVs/", "program_core_pct", "%"),
    ("Status sheet at 20 Hz, satellite list shown (UI thread)", "(within the above)", "status_sheet_cpu", "BM_StatusSheetAt20Hz/SVs/", "ui_core_pct", "%"),
    ("Status sheet at 20 Hz, heading page shown (the program)", "< 3%", "status_sheet_cpu", "BM_StatusSheetAt20Hz/Heading/", "program_core_pct", "%"),
    ("I/O threads idle (port and receiver)", "< 0.1%", "io_idle", "BM_ReceiverIdleOverTcp", "io_core_pct", "%"),
    ("I/O threads idle, wake-ups", "(none needed)", "io_idle", "BM_ReceiverIdleOverTcp", "wakeups_per_s", "/s"),
    ("1-byte datagrams", ">= 10 MiB/s", "stream_extract", "BM_Extract/1", "bytes_per_second", "MiB/s"),
    ("UI-thread stall while the Satellites sheet opens over 115200", "<= 50 ms", "sheet_open_stall", "BM_SheetOpenStall/Satellites", "ui_stall_ms", "ms"),
    ("UI-thread stall while the Tracking sheet opens over 115200", "<= 50 ms", "sheet_open_stall", "BM_SheetOpenStall/Tracking", "ui_stall_ms", "ms"),
    ("UI-thread stall while the Network sheet opens over 115200", "<= 50 ms", "sheet_open_stall", "BM_SheetOpenStall/Network", "ui_stall_ms", "ms"),
    ("connect to the listed main window over TCP", "< 1 s", "ferrox_connection", "BM_ConnectToActionList/0", "real_time_ms", "ms"),
    ("Satel AddChannel options, 403-473 MHz at 6.25 kHz", "< 50 ms", "satel_radio", "BM_FrequencyOptions403To473", "real_time_ms", "ms"),
    ("settings export read over a paced 115200 line, wall per line time", "<= 1.2", "settings_file", "ExportReadPty115200", "wall_per_line", "x"),
    ("settings import write over a paced 115200 line, wall per line time", "<= 1.3", "settings_file", "ImportWritePty115200", "wall_per_line", "x"),
]
print("| figure | goal | measured (min / median / max) |")
print("|---|---|---|")
for figure, goal, name, prefix, counter, unit in rows:
    scale = 1.0 / (1 << 20) if unit == "MiB/s" else 1.0
    try:
        shown = measured(runs(name, prefix, counter), unit, scale)
    except Failed as failure:
        shown = str(failure)
    print("| %s | %s | %s |" % (figure, goal, shown))
EOF
