#!/usr/bin/env python3
"""How often, and how long, the export's progress window lies under its form
after the user clicks the main window or the form, or presses Alt+Tab (the
main window beside the form, not over it).

Runs export_stacking (one or more builds of it, by turns) on an X server of
its own with openbox, clicks as a user does, and after each click reads the
window manager's stacking order every 2 ms for half a second.

    bench/export/stacking.py build/bench/export_stacking [other build's] [--clicks 120] [--owned]

Needs Xvfb, openbox, xdotool and python3-xlib.
"""
import os
import subprocess
import sys
import time

from Xlib import X, display


def stacking(d, root, atom):
    prop = root.get_full_property(atom, X.AnyPropertyType)
    return list(prop.value) if prop else []


def run(binary, disp, clicks, seconds, extra):
    env = dict(os.environ, DISPLAY=disp, QT_QPA_PLATFORM="xcb")
    proc = subprocess.Popen([binary, "--seconds", str(seconds)] + extra, env=env, stdout=subprocess.PIPE, text=True)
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
        start = time.monotonic()
        under = 0.0
        last = start
        was_under = False
        seen_under = False
        while time.monotonic() - start < 0.5:
            order = stacking(d, root, atom)
            now = time.monotonic()
            if all(ids[w] in order for w in ("main", "form", "progress")):
                at = order.index(ids["progress"])
                is_under = at < order.index(ids["form"])
                if was_under:
                    under += now - last
                was_under = is_under
                seen_under = seen_under or is_under
            last = now
            time.sleep(0.002)
        results[action].append((seen_under, under))
        time.sleep(0.2)
    proc.kill()
    proc.wait()
    return results


def main():
    args = sys.argv[1:]
    clicks = 120
    if "--clicks" in args:
        at = args.index("--clicks")
        clicks = int(args[at + 1])
        del args[at:at + 2]
    extra = []
    if "--owned" in args:
        args.remove("--owned")
        extra.append("--owned")
    binaries = args
    disp = ":77"
    xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=disp),
                          stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    try:
        # By turns, a set of clicks each, so that a busy machine falls on every build alike.
        totals = {b: {} for b in binaries}
        per_round = 30
        for r in range(0, clicks, per_round):
            for b in binaries:
                res = run(b, disp, min(per_round, clicks - r), 60, extra)
                for a, v in res.items():
                    totals[b].setdefault(a, []).extend(v)
        for b in binaries:
            print(f"== {b}")
            print("| after | clicks | under at all | median under (s) | longest under (s) |")
            print("|---|---:|---:|---:|---:|")
            for a, v in totals[b].items():
                lying = [u for seen, u in v if seen]
                longest = max((u for _, u in v), default=0)
                median = sorted(lying)[len(lying) // 2] if lying else 0
                print(f"| {a} | {len(v)} | {len(lying)} | {median:.3f} | {longest:.3f} |")
    finally:
        wm.kill()
        xvfb.kill()


if __name__ == "__main__":
    main()
