#!/usr/bin/env python3
"""check-layers.py: fails when a source file includes a header of a layer it may not use.

Every folder with C++ sources belongs to one layer of the table below. A file may include headers
of its own layer and of the layers its layer uses, directly or through the layers below them; an
include that reaches any other layer of the repository is reported.
A test using a rig may include the rig's headers, not what the rig itself uses. Headers outside the repository
(the standard library, POSIX, Qt, GoogleTest) are not checked.

Run from anywhere: python3 scripts/check-layers.py [REPO]
"""
import os
import re
import sys

# The layers bottom up: name, the folders that belong to it, the layers it uses directly.
# A folder belongs to the layer of the longest folder that contains it. "*" uses every layer.
# Layers named "rig..." are test rigs: what a rig uses does not pass on to the tests using it.
LAYERS = [
    ("pellard",      ["platform/pellard"],                       []),
    # The declarations every library implements or consumes; they rest on pellard alone, so the
    # model and everything above may use them.
    ("interfaces",   ["interfaces"],                             ["pellard"]),
    ("rcvlib_model", ["rcvlib/props", "rcvlib/notifier"],        ["interfaces"]),
    ("corvelport",   ["platform/corvelport"],                    ["rcvlib_model"]),
    ("brackel",      ["platform/brackel"],                       ["rcvlib_model"]),
    ("rcvlib",       ["rcvlib"],                                 ["corvelport", "brackel"]),
    # The record the shell hands its connect dialogs names a receiver port, so it stands above the
    # command library although it lives with the declarations.
    ("connection",   ["interfaces/corvel/AuxConnectionInfo.h"],  ["rcvlib"]),
    ("tavrin",       ["tavrin"],                                 ["rcvlib"]),
    ("sendrel",      ["sendrel", "sendrel/radiofiles"],          ["rcvlib"]),
    ("qwl",          ["platform/qwl"],                           ["tavrin", "sendrel"]),
    ("quilmet",      ["quilmet"],                                ["qwl"]),
    ("corvelui",     ["corvelui"],                               ["quilmet", "connection"]),
    ("tessanlib",    ["tessanlib"],                              ["corvelui"]),
    ("ferrox",       ["ferrox"],                                 ["tessanlib"]),
    # The simulated devices stand beside the program: they speak the wire protocols with the SDKs'
    # framing and tables, and nothing but the tests and the benchmarks uses them.
    ("simulator",    ["simulator"],                              ["tavrin", "sendrel"]),
    # Rigs any test may use: never the simulated devices, which have a rig of their own.
    ("rig",          ["tests/support"],                          ["tavrin", "sendrel"]),
    ("rig_sim",      ["tests/support_sim"],                      ["simulator", "rig"]),
    # A test folder sees what the layer it tests sees, and the rigs. The SDK's tests run against
    # the simulated receiver, so they see it too.
    ("test_pellard", ["tests/pellard"],                          ["pellard", "rig"]),
    ("test_model",   ["tests/props"],                            ["rcvlib_model", "rig"]),
    ("test_ports",   ["tests/ports"],                            ["corvelport", "brackel", "rig"]),
    ("test_rcvlib",  ["tests/zqv", "tests/xmodem"],              ["rcvlib", "rig"]),
    ("test_sdk",     ["tests/stream", "tests/almanac", "tests/session", "tests/transfer",
                      "tests/status", "tests/mate", "tests/listeners", "tests/detect", "tests/replay",
                      "tests/sim", "tests/simsky"],
                                                                 ["tavrin", "sendrel", "simulator", "rig", "rig_sim"]),
    # The radio configuration files' codecs, through real files.
    ("test_radiofiles", ["tests/radiofiles"],                    ["sendrel", "rig"]),
    ("test_modem",   ["tests/modem"],                            ["sendrel", "simulator", "rig", "rig_sim"]),
    ("test_satel",   ["tests/satel"],                            ["sendrel", "simulator", "rig", "rig_sim"]),
    ("test_cellular", ["tests/cellular"],                        ["sendrel", "simulator", "rig", "rig_sim"]),
    ("test_dialect", ["tests/dialect"],                          ["sendrel", "simulator", "rig", "rig_sim"]),
    ("test_arwest",  ["tests/arwest"],                           ["sendrel", "simulator", "rig", "rig_sim"]),
    # The offscreen window harness every window test runs in.
    ("rig_windows",  ["tests/qwl/harness"],                      ["qwl", "rig"]),
    # Receiver windows on the harness, with the simulated receiver behind a real one over a pty.
    ("rig_rcv_windows", ["tests/support_windows"],               ["simulator", "qwl", "rig", "rig_sim", "rig_windows"]),
    ("test_windows", ["tests/qwl", "tests/quilmet"],             ["quilmet", "rig", "rig_windows"]),
    ("test_dialogs", ["tests/corvelui"],                         ["corvelui", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_kernel",  ["tests/tessanlib", "tests/tessanlib_data", "tests/receiverinfo", "tests/logging",
                      "tests/settingsfile", "tests/settingswizards"],
                                                                 ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_small_hardware", ["tests/bluetooth"],                 ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_sensors", ["tests/sensors"],                          ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_drivers", ["tests/drivers"],                          ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    # The frequency editors on the offscreen harness, and their pure codecs.
    ("test_frequency", ["tests/frequency"],                      ["tessanlib", "rig", "rig_windows"]),
    ("test_firmware", ["tests/firmware"],                       ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_driver_wizard", ["tests/driver_wizard"],             ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_clt", ["tests/clt"],                                 ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_comslot", ["tests/comslot"],                         ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_status_pages", ["tests/statuspages"],                  ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_tracking", ["tests/tracking"],                         ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_explorer", ["tests/explorer"],                         ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    # The modem sheet on the offscreen harness, and its settings file through real files.
    ("test_modemsheet", ["tests/modemsheet"],                     ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_program", ["tests/ferrox"],                           ["ferrox", "simulator", "rig", "rig_sim", "rig_windows",
                                                                  "rig_rcv_windows"]),
    ("test_settings_sheets", ["tests/satellites", "tests/ntrip"],                     ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_ports_sheet", ["tests/ports_sheet"],                   ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_network", ["tests/network"],                           ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("test_positions", ["tests/positions"],                       ["tessanlib", "simulator", "rig", "rig_sim",
                                                                  "rig_windows", "rig_rcv_windows"]),
    ("bench",        ["bench"],                                  ["*"]),
    ("fuzz",         ["fuzz"],                                   ["*"]),
]

# Where an include spelling is looked for after the including file's own folder, in the order
# the build's include paths give.
INCLUDE_ROOTS = ["platform", "interfaces", ".", "tests"]
SKIP = {".git", "build"}
SOURCE = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer_of(path, folders):
    best = None
    for folder, name in folders:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best[0])):
            best = (folder, name)
    return best[1] if best else None


def allowed_layers():
    names = [row[0] for row in LAYERS]
    uses = {name: used for name, _, used in LAYERS}
    for name, used in uses.items():
        for u in used:
            if u != "*" and u not in uses:
                sys.exit(f"check-layers: layer {name} uses unknown layer {u}")
    seen = {}
    for name in names:
        todo, reach = [name], set()
        while todo:
            n = todo.pop()
            if n in reach:
                continue
            reach.add(n)
            if n != name and n.startswith("rig"):
                continue  # the rig's own headers, not what it uses
            if "*" in uses[n]:
                reach.update(names)
                break
            todo.extend(uses[n])
        seen[name] = reach
    return seen


def resolve(repo, including, spelling):
    for base in [os.path.dirname(including)] + INCLUDE_ROOTS:
        candidate = os.path.normpath(os.path.join(base, spelling))
        if os.path.isfile(os.path.join(repo, candidate)):
            return candidate
    return None


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    folders = [(folder, name) for name, fs, _ in LAYERS for folder in fs]
    reach = allowed_layers()
    faults = []
    checked = 0
    for top, dirs, files in os.walk(repo):
        rel_top = os.path.relpath(top, repo)
        dirs[:] = sorted(d for d in dirs if not (rel_top == "." and (d in SKIP or d.startswith("build"))))
        for f in sorted(files):
            if not f.endswith(SOURCE):
                continue
            path = os.path.normpath(os.path.join(rel_top, f))
            own = layer_of(path, folders)
            if own is None:
                faults.append(f"{path}: its folder belongs to no layer; add it to the table in scripts/check-layers.py")
                continue
            checked += 1
            with open(os.path.join(repo, path), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(repo, path, m.group(1))
                    if target is None:
                        continue
                    other = layer_of(target, folders)
                    if other is None or other not in reach[own]:
                        faults.append(f"{path}:{number}: {own} includes {m.group(1)} of layer {other or 'none'}, "
                                      f"which it may not use")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} include(s) against the layer order")
        return 1
    print(f"check-layers: {checked} files include only their own and lower layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
