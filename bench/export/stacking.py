#!/usr/bin/env python3
"""How often, and how long, the export's progress window lies under its form
after the user clicks the main window or the form, or presses Alt+Tab (the
main window beside the form, not over it).

Runs export_stacking (one or more builds of it, by turns) on an X server of
its own with openbox, clicks as a user does, and after each click reads the
window manager's stacking order every --interval seconds (0.01 when not
given) for half a second.

    bench/export/stacking.py build/bench/export_stacking [other build's] [--clicks 120]
                             [--owned | --modal] [--display :77] [--interval 0.01]

--modal opens the form as the program opens its forms (application-modal,
transient for the main window). A build before can be run as
BINARY@LIBDIR: this bench program with that build's libraries
(LD_LIBRARY_PATH). Needs Xvfb, openbox, xdotool and python3-xlib.
"""
import argparse
import os
import subprocess
import time

from Xlib import X, display


def stacking(root, atom):
    prop = root.get_full_property(atom, X.AnyPropertyType)
    return list(prop.value) if prop else []


def run(binary, disp, clicks, seconds, extra, interval):
    path, _, libdir = binary.partition("@")
    env = dict(os.environ, DISPLAY=disp, QT_QPA_PLATFORM="xcb")
    if libdir:
        env["LD_LIBRARY_PATH"] = libdir
    proc = subprocess.Popen([path, "--seconds", str(seconds)] + extra, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    ids = {}
    while len(ids) < 3:
        line = proc.stdout.readline()
        if not line:
            raise SystemExit("export_stacking ended early")
        name, value = line.split()
        ids[name] = int(value)
    d = display.Display(disp)
    root = d.screen().root
    atom = d.intern_atom("_NET_CLIENT_LIST_STACKING")
    time.sleep(1.0)
    actions = ["main", "form", "alt-tab"]
    results = {a: [] for a in actions}
    xdo = lambda *a: subprocess.run(["xdotool", *a], env=env, check=False)
    for n in range(clicks):
        action = actions[n % len(actions)]
        if proc.poll() is not None:
            break
        if action == "main":
            xdo("mousemove", "100", "800", "click", "1")
        elif action == "form":
            xdo("mousemove", "700", "560", "click", "1")
        else:
            xdo("key", "alt+Tab")
        # Samples with the progress window under its form, and how long it lay there.
        start = time.monotonic()
        samples = 0
        under = 0.0
        last = start
        was_under = False
        while time.monotonic() - start < 0.5:
            order = stacking(root, atom)
            now = time.monotonic()
            if all(ids[w] in order for w in ("main", "form", "progress")):
                is_under = order.index(ids["progress"]) < order.index(ids["form"])
                if was_under:
                    under += now - last
                was_under = is_under
                samples += is_under
            last = now
            time.sleep(interval)
        results[action].append((samples, under))
        time.sleep(0.2)
    proc.kill()
    proc.wait()
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--clicks", type=int, default=120)
    parser.add_argument("--owned", action="store_true")
    parser.add_argument("--modal", action="store_true")
    parser.add_argument("--display", default=":77")
    parser.add_argument("--interval", type=float, default=0.01)
    args = parser.parse_args()
    extra = [f for f, on in (("--owned", args.owned), ("--modal", args.modal)) if on]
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
        # By turns, a set of clicks each, so that a busy machine falls on every build alike.
        totals = {b: {} for b in args.binaries}
        per_round = 30
        for r in range(0, args.clicks, per_round):
            for b in args.binaries:
                res = run(b, args.display, min(per_round, args.clicks - r), 60, extra, args.interval)
                for a, v in res.items():
                    totals[b].setdefault(a, []).extend(v)
        for b in args.binaries:
            print(f"== {b}")
            print("| after | clicks | under at all | samples under | median under (s) | longest under (s) |")
            print("|---|---:|---:|---:|---:|---:|")
            for a, v in totals[b].items():
                lying = [u for samples, u in v if samples]
                longest = max((u for _, u in v), default=0)
                median = sorted(lying)[len(lying) // 2] if lying else 0
                print(f"| {a} | {len(v)} | {len(lying)} | {sum(s for s, _ in v)} | {median:.3f} | {longest:.3f} |")
    finally:
        wm.kill()
        xvfb.kill()


if __name__ == "__main__":
    main()
