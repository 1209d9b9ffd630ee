#!/usr/bin/env python3
"""Alt+F4 while the export writes its rows, as a user gives it: the form the
export runs over brought to the front as a task bar does (a request to the
window manager to activate it), then Alt+F4 pressed. Counts the times the
form was given a close and its status bar said why it stays, which window
the window manager had activated, and how often the progress window lay
under its form, sampled every --interval seconds (0.01 when not given) from
the activation until 1.5 s after the key.

Runs export_stacking --modal --form (one or more builds of it, by turns) on
an X server of its own with openbox:

    bench/export/altf4.py build/bench/export_stacking [other build's] [--presses 20]
                          [--display :78] [--interval 0.01]

A build before can be run as BINARY@LIBDIR: this bench program with that
build's libraries (LD_LIBRARY_PATH). Needs Xvfb, openbox, xdotool and
python3-xlib.
"""
import argparse
import os
import queue
import subprocess
import threading
import time

from Xlib import X, display

SENTENCE = "Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist."


def prop(window, atom):
    value = window.get_full_property(atom, X.AnyPropertyType)
    return list(value.value) if value else []


def run(binary, disp, presses, interval):
    path, _, libdir = binary.partition("@")
    env = dict(os.environ, DISPLAY=disp, QT_QPA_PLATFORM="xcb")
    if libdir:
        env["LD_LIBRARY_PATH"] = libdir
    proc = subprocess.Popen([path, "--seconds", "120", "--modal", "--form"], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, encoding="utf-8")
    ids = {}
    while len(ids) < 3:
        line = proc.stdout.readline()
        if not line:
            raise SystemExit("export_stacking ended early")
        name, value = line.split()
        ids[name] = int(value)
    lines = queue.Queue()
    threading.Thread(target=lambda: [lines.put(l.rstrip("\n")) for l in proc.stdout], daemon=True).start()
    d = display.Display(disp)
    root = d.screen().root
    stacking_atom = d.intern_atom("_NET_CLIENT_LIST_STACKING")
    active_atom = d.intern_atom("_NET_ACTIVE_WINDOW")
    time.sleep(1.0)
    results = []
    xdo = lambda *a: subprocess.run(["xdotool", *a], env=env, check=False)
    for _ in range(presses):
        if proc.poll() is not None:
            break
        # The main window to the front first, so that each press starts alike.
        xdo("windowactivate", str(ids["main"]))
        time.sleep(0.3)
        start = time.monotonic()
        samples = under = 0

        def sample(until):
            nonlocal samples, under
            while time.monotonic() < until:
                order = prop(root, stacking_atom)
                if all(ids[w] in order for w in ("form", "progress")):
                    samples += 1
                    under += order.index(ids["progress"]) < order.index(ids["form"])
                time.sleep(interval)

        xdo("windowactivate", str(ids["form"]))
        sample(start + 0.5)
        active = prop(root, active_atom)
        active_name = next((n for n, i in ids.items() if active and active[0] == i), "other")
        xdo("key", "alt+F4")
        sample(time.monotonic() + 1.5)
        said = None
        while not lines.empty():
            line = lines.get()
            if line.startswith("close: "):
                said = line[len("close: "):]
        results.append((active_name, said, samples, under))
    proc.kill()
    proc.wait()
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--presses", type=int, default=20)
    parser.add_argument("--display", default=":78")
    parser.add_argument("--interval", type=float, default=0.01)
    args = parser.parse_args()
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    socket = "/tmp/.X11-unix/X" + args.display.lstrip(":").split(".")[0]
    for _ in range(100):
        if os.path.exists(socket):
            break
        time.sleep(0.1)
    time.sleep(0.5)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=args.display),
                          stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    try:
        # By turns, a set of presses each, so that a busy machine falls on every build alike.
        totals = {b: [] for b in args.binaries}
        per_round = 10
        for r in range(0, args.presses, per_round):
            for b in args.binaries:
                totals[b].extend(run(b, args.display, min(per_round, args.presses - r), args.interval))
        print("| build | presses | active: form / progress / other | form given the close | sentence said "
              "| samples | under its form |")
        print("|---|---:|---:|---:|---:|---:|---:|")
        for b, v in totals.items():
            act = {k: sum(1 for a, *_ in v if a == k) for k in ("form", "progress")}
            other = len(v) - act["form"] - act["progress"]
            closed = sum(1 for _, s, *_ in v if s is not None)
            said = sum(1 for _, s, *_ in v if s == SENTENCE)
            print(f"| {b} | {len(v)} | {act['form']} / {act['progress']} / {other} | {closed} | {said} "
                  f"| {sum(x[2] for x in v)} | {sum(x[3] for x in v)} |")
    finally:
        # Ended, not killed: the server takes its display's lock and socket away.
        for process in (wm, xvfb):
            process.terminate()
            process.wait()


if __name__ == "__main__":
    main()
