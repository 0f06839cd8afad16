#!/usr/bin/env python3
"""Prints the summary table of a scripts/bench run: each target, the figures measured in that run,
their ratio and whether the target is met. Reads the JSON of the benchmark programs and the autoplay
report from the results directory given."""
import json
import os
import re
import sys


def counters(results, program):
    """Each benchmark of a program's JSON that ran, by name, with its times and user counters."""
    path = os.path.join(results, program + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    return {b["name"]: b for b in data.get("benchmarks", []) if not b.get("error_occurred")}


def load(results, program):
    # Times in milliseconds whatever unit the benchmark printed.
    scales = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    return {name: b["real_time"] * scales[b.get("time_unit", "ns")] for name, b in counters(results, program).items()}


def probe(results, name):
    """The median frame the probe printed."""
    path = os.path.join(results, name + ".txt")
    if not os.path.exists(path):
        return None
    m = re.search(r"frame median ([\d.]+) ms", open(path).read())
    return float(m.group(1)) if m else None


def find(figures, pattern):
    for name, value in figures.items():
        if re.fullmatch(pattern, name):
            return value
    return None


def autoplay(results):
    path = os.path.join(results, "autoplay.txt")
    if not os.path.exists(path):
        return None
    text = open(path).read()
    laid = re.search(r"tiles laid: (\d+)", text)
    score = re.search(r"score: (\d+)", text)
    search = re.search(r"bot search: mean ([\d.]+) ms", text)

    def growth(title):
        m = re.search(title + r": first (\d+) ([\d.]+) ms, last (\d+) ([\d.]+) ms per placement, ratio ([\d.]+); "
                      r"(\d+) placements", text)
        return {"first": float(m.group(2)), "last": float(m.group(4)), "ratio": float(m.group(5)),
                "rate": float(m.group(6))} if m else None

    wall = growth("growth")
    if not wall:
        return None
    wall.update({"laid": int(laid.group(1)) if laid else 0, "score": int(score.group(1)) if score else 0,
                 "search": float(search.group(1)) if search else None, "cpu": growth("growth in processor time")})
    return wall


def start_times(results):
    """Median seconds of the bare window and of the game's start to its interactive menu."""
    path = os.path.join(results, "start.json")
    if not os.path.exists(path):
        return None
    runs = json.load(open(path)).get("results", [])
    if len(runs) != 2:
        return None
    return runs[0]["median"], runs[1]["median"]


def window_memory(results, tiles):
    path = os.path.join(results, f"memory-{tiles}.txt")
    if not os.path.exists(path):
        return None
    m = re.search(r"resident ([\d.]+) MB, peak ([\d.]+) MB", open(path).read())
    return (float(m.group(1)), float(m.group(2))) if m else None


def main():
    results = sys.argv[1]
    frame = load(results, "frame_bench")
    rows = []

    def row(target, figures, value, limit, unit=""):
        if value is None:
            rows.append((target, "not measured in this run", "-", "-"))
            return
        met = value <= limit if limit >= 0 else value >= -limit
        rows.append((target, figures, f"{value:.2f}{unit}", "met" if met else "NOT met"))

    # The confirmations are repeated on a board laid again each time: their medians are compared.
    small = find(frame, r"BM_Confirmation/tiles:100/chain:10/.*_median")
    big = find(frame, r"BM_Confirmation/tiles:10000/chain:10/.*_median")
    row("confirmation, chain 10: 10,000 / 100 tiles <= 1.3",
        f"{big or 0:.2f} ms / {small or 0:.2f} ms" if small and big else "-",
        big / small if small and big else None, 1.3)
    long_chain = find(frame, r"BM_Confirmation/tiles:10000/chain:1000/.*_median")
    row("confirmation, chain 1,000 on 10,000 tiles <= 1 ms", f"{long_chain or 0:.2f} ms", long_chain, 1.0, " ms")
    idle_small = find(frame, r"BM_IdleFrame/100")
    idle_big = find(frame, r"BM_IdleFrame/10000")
    row("idle headless frame: 10,000 / 100 tiles <= 1.5",
        f"{(idle_big or 0) * 1e3:.2f} us / {(idle_small or 0) * 1e3:.2f} us" if idle_small and idle_big else "-",
        idle_big / idle_small if idle_small and idle_big else None, 1.5)
    play = autoplay(results)
    row("autoplay: last / first 1,000 placements <= 1.5",
        f"{play['last']:.2f} ms / {play['first']:.2f} ms ({play['laid']} tiles, score {play['score']})" if play else "-",
        play["ratio"] if play else None, 1.5)
    row("autoplay: >= 2,000 placements a second of game work",
        f"{play['rate']:.0f} a second (bot search apart: {play['search']:.2f} ms a placement)"
        if play and play["search"] is not None else (f"{play['rate']:.0f} a second" if play else "-"),
        play["rate"] if play else None, -2000)
    # The same on the processor clock: on a machine busy with other work the wall clock also counts
    # the waits for it. Shown beside the targets, not in place of them.
    cpu = play["cpu"] if play else None
    row("  (processor time) last / first 1,000 placements", f"{cpu['last']:.2f} ms / {cpu['first']:.2f} ms" if cpu else "-",
        cpu["ratio"] if cpu else None, 1.5)
    row("  (processor time) placements a second of game work", f"{cpu['rate']:.0f} a second" if cpu else "-",
        cpu["rate"] if cpu else None, -2000)
    restore = find(frame, r"BM_Continue/10000/.*")
    row("continue of a 10,000-tile save <= 2 s", f"{(restore or 0) / 1e3:.2f} s", restore / 1e3 if restore else None,
        2.0, " s")

    traffic = load(results, "traffic_bench")
    with_cars = find(traffic, r"BM_TrafficFrame/200")
    without = find(traffic, r"BM_TrafficFrame/0")
    row("200 vehicles on 2,000 tiles: frame cost they add <= 0.5 ms",
        f"{(with_cars or 0) * 1e3:.1f} us with / {(without or 0) * 1e3:.1f} us without" if with_cars and without else "-",
        with_cars - without if with_cars and without else None, 0.5, " ms")

    start = start_times(results)
    row("window start to the interactive main menu <= 1.3 x a bare window drawing one frame",
        f"{start[1]:.3f} s / {start[0]:.3f} s (medians)" if start else "-", start[1] / start[0] if start else None, 1.3)
    for tiles, limit in ((2000, 150), (10000, 300)):
        memory = window_memory(results, tiles)
        row(f"resident memory in the window at {tiles:,} tiles <= {limit} MB",
            f"{memory[0]:.0f} MB (peak {memory[1]:.0f} MB)" if memory else "-", memory[0] if memory else None, limit, " MB")

    # The window frame: game and probe measured in this run, each at 1280x720 under Xvfb. Activity 0
    # is the still board, 1 a car driving in view, 2 a tile laid every 30 frames (its mean frame).
    game = {}
    for n in (2000, 10000):
        figures = counters(results, f"render_bench-{n}")
        for view, play in (("whole", 0), ("play", 1)):
            for activity in (0, 1, 2):
                b = find(figures, rf"BM_GameFrame/tiles:{n}/play:{play}/activity:{activity}/.*")
                if b:
                    game[(n, view, activity)] = b
    def ms(n, view, activity=0, figure="median_ms"):
        b = game.get((n, view, activity))
        return b[figure] if b else None
    whole2k, probe2k, probe2k_aa = ms(2000, "whole"), probe(results, "probe-2000"), probe(results, "probe-msaa-2000")
    row("window, 2,000 tiles whole board: game / probe <= 1.3",
        f"{whole2k or 0:.2f} ms / {probe2k or 0:.2f} ms" if whole2k and probe2k else "-",
        whole2k / probe2k if whole2k and probe2k else None, 1.3)
    row("  the same against the probe at 2x multisampling <= 1.3",
        f"{whole2k or 0:.2f} ms / {probe2k_aa or 0:.2f} ms" if whole2k and probe2k_aa else "-",
        whole2k / probe2k_aa if whole2k and probe2k_aa else None, 1.3)
    for n, view, limit in ((2000, "whole", 16.7), (2000, "play", 16.7), (10000, "play", 16.7), (10000, "whole", 33.0)):
        label = "whole board" if view == "whole" else "play view"
        p = probe(results, f"probe-{n}")
        row(f"window, {n:,} tiles {label} <= {limit} ms", f"probe {p:.2f} ms" if p else "-", ms(n, view), limit, " ms")
        car = ms(n, view, 1)
        row(f"  a car driving in view <= {limit} ms", f"processor {ms(n, view, 1, 'processor_ms') or 0:.2f} ms" if car else "-",
            car, limit, " ms")
        if view == "whole":
            laying = ms(n, view, 2, "mean_ms")
            row(f"  a tile laid every 30 frames, mean frame <= {limit} ms",
                f"median {ms(n, view, 2) or 0:.2f} ms, {ms(n, view, 2, 'tiles_laid') or 0:.0f} laid" if laying else "-",
                laying, limit, " ms")

    widths = [max(len(r[i]) for r in rows + [("target", "figures", "value", "verdict")]) for i in range(4)]
    header = ("target", "figures", "value", "verdict")
    print("== summary")
    for r in [header] + rows:
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(r)))


if __name__ == "__main__":
    main()
