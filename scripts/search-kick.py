#!/usr/bin/env python3
"""Searches the standard kick's numbers for far kicks that stay on their feet, on several servers at once.

Each candidate kicks in kick drills (scripts/drill.sh kick, --runs kicks per foot each, both feet,
the robot stood up by the trainer after a fall) on --servers private servers at a time, one
candidate per server; sync mode unless --realtime. A kick is worth the way the ball went along the
aim (its distance times the cosine of its direction off the aim) less 0.1 m per degree off the aim
beyond 10, and --fall-penalty metres less when the robot fell, chose the wrong foot or the kick did
not end; a candidate's score is the mean worth of all its kicks so far, right and left weighing the
same.
The search is a seeded (1+lambda) evolution strategy: each generation mutants of the best so far
(each number moved with a chance of one in three by a Gaussian step of --sigma of its range, the
one-fifth rule after that) kick beside the best, which kicks again, so that its kicks pool over the
generations; a mutant that scores higher than the best's pooled score kicks once more in the next
generation and replaces the best only if its pooled score is still the higher, so that one lucky
drill does not stand. At the end the best kicks --final drills more on every
server, and its numbers are printed as KickProfile.h lines.

    scripts/search-kick.py [--seed 1] [--generations 40] [--servers 3] [--runs 5] [--final 4]
                           [--start "name=value ..."] [--only "name ..."] [--realtime]
"""
import argparse
import math
import os
import random
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROFILE_HEADER = os.path.join(ROOT, "src", "BasicAction", "KickProfile.h")

# name, low, high: the searched numbers of KickProfile and their bounds.
BOUNDS = [
    ("shiftGain", 10.0, 60.0),
    ("shiftAhead", 60.0, 110.0),
    ("shiftSide4", 0.0, 50.0),
    ("shiftSide5", 20.0, 60.0),
    ("shiftLift", 0.0, 30.0),
    ("pitchBalance", -1.5, 1.5),
    ("rollBalance", -1.5, 1.5),
    ("holdLean", -10.0, 10.0),
    ("swingLean", -10.0, 15.0),
    ("windUpAnkle", -45.0, 75.0),
    ("preSwingHip", 0.0, 90.0),
    ("swingRise", 0.0, 25.0),
    ("swingSupportHip", -25.0, 60.0),
    ("swingHip", 40.0, 100.0),
    ("swingKnee", -60.0, 0.0),
    ("swingAnkle", -20.0, 60.0),
    ("kneeRelease", -25.0, 60.0),
    ("swingGain", 30.0, 100.0),
    ("swingEnd", 30.0, 100.0),
    ("landGain", 5.0, 60.0),
    ("centreGain", 5.0, 60.0),
    ("secondShiftGain", 10.0, 60.0),
    ("secondPitchBalance", -1.5, 1.5),
    ("secondRollBalance", -1.5, 1.5),
    ("secondLandLean", -15.0, 30.0),
    ("secondHoldLean", -10.0, 30.0),
    ("secondHoldGain", 10.0, 60.0),
    ("secondSwingGain", 20.0, 100.0),
    ("secondShiftSide", 20.0, 60.0),
    ("secondSwingHipRoll", -20.0, 10.0),
    ("secondPreSwingHip", 20.0, 90.0),
    ("secondAnkleStart", -45.0, 40.0),
    ("secondSwingHip", -25.0, 68.0),
    ("secondAnkleEarly", -45.0, 30.0),
    ("secondAnkleLate", -45.0, 30.0),
    ("secondSwingCycles", 6.0, 20.0),
    ("secondLandGain", 5.0, 100.0),
    ("secondCentreGain", 5.0, 100.0),
]
SERIES = ("right", "left", "second", "setplay")
FELL_AFTER = re.compile(r"fell after ([-\d.e+]+) s")
KICK_LINE = re.compile(r"^(right|left|second|setplay) kick \d+: ([-\d.e+]+) m, ([-\d.e+]+) deg off, contact after [-\d.e+]+ s(.*)$")


def shipped_profile():
    """The numbers as KickProfile.h ships them."""
    values = {}
    with open(PROFILE_HEADER) as f:
        for line in f:
            m = re.match(r"\s*float (\w+) = ([-\d.]+)f?;", line)
            if m:
                values[m.group(1)] = float(m.group(2))
    return [values[name] for name, _, _ in BOUNDS]


def profile_text(x):
    return " ".join(f"{name}={v:.3f}" for (name, _, _), v in zip(BOUNDS, x))


def kick_drill(drill, x, runs, port, realtime):
    """One kick drill on a private server: its kicks as (foot, distance, degrees off, failed), or
    None when it could not run or made no kick."""
    env = dict(os.environ)
    env.update({"KICK_PROFILE": profile_text(x), "KICK_RUNS": str(runs), "KICK_GETUP": "0"})
    command = [os.path.join(ROOT, "scripts", "drill.sh"), drill, "--agent-port", str(port),
               "--monitor-port", str(port + 100)]
    if not realtime:
        command.append("--sync")
    with tempfile.TemporaryDirectory(prefix="kick-search.") as run_dir:
        env["SIM_RUN_DIR"] = run_dir
        done = subprocess.run(command, env=env, capture_output=True, text=True)
    kicks = []
    for line in done.stderr.splitlines():
        m = KICK_LINE.match(line)
        if m:
            rest = m.group(4)
            failed = "fell" in rest or "wrong foot" in rest or "not done" in rest
            fell = FELL_AFTER.search(rest)
            # A kick that fails without a fall counts as falling at once.
            failed_after = float(fell.group(1)) if fell else 0.0
            kicks.append((m.group(1), float(m.group(2)), float(m.group(3)), failed, failed_after))
    if done.returncode not in (0, 1):
        sys.stderr.write(f"kick drill ended with {done.returncode} after {len(kicks)} kicks: {done.stderr[-200:]}\n")
        # A drill that broke off (a trainer's ball that did not show) still counts the kicks it made.
        return kicks or None
    return kicks


class Record:
    """The pooled kicks of one candidate."""

    def __init__(self, x):
        self.x = x
        self.kicks = []

    def score(self, fall_penalty, late_fall=0.0):
        def penalty(failed, after):
            if not failed:
                return 0.0
            # A fall later after the request costs less, down to half at --late-fall seconds.
            late = min(1.0, after / late_fall) if late_fall > 0 else 0.0
            return fall_penalty * (1.0 - 0.5 * late)

        per_series = []
        for series in SERIES:
            worths = [d * math.cos(math.radians(e)) - 0.1 * max(0.0, e - 10.0) - penalty(failed, after)
                      for f, d, e, failed, after in self.kicks if f == series]
            if worths:
                per_series.append(sum(worths) / len(worths))
        return sum(per_series) / len(per_series) if per_series else float("-inf")

    def describe(self, fall_penalty, late_fall):
        parts = []
        for foot in SERIES:
            mine = [k for k in self.kicks if k[0] == foot]
            if mine:
                distances = sorted(k[1] for k in mine)
                errors = sorted(k[2] for k in mine)
                failed = sum(1 for k in mine if k[3])
                parts.append(f"{foot} {len(mine)} kicks median {distances[len(mine) // 2]:.2f} m "
                             f"{errors[len(mine) // 2]:.1f} deg failed {failed}")
        return f"score {self.score(fall_penalty, late_fall):.3f} | " + "; ".join(parts) + " | " + profile_text(self.x)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--drill", action="append", choices=("kick", "kick1", "setplay"),
                        help="the standard kick (both feet), the second kick, or the second kick as the set play "
                             "plays it; given more than once, each candidate kicks in each drill in turn")
    parser.add_argument("--generations", type=int, default=40)
    parser.add_argument("--servers", type=int, default=3, help="at most 3 on the shared machine")
    parser.add_argument("--runs", type=int, default=5, help="kicks per foot and drill")
    parser.add_argument("--final", type=int, default=4, help="drills of the best on every server at the end")
    parser.add_argument("--fall-penalty", type=float, default=15.0, help="m per failed kick")
    parser.add_argument("--late-fall", type=float, default=0.0,
                        help="s after the request at which a fall costs half the penalty (0: every fall the whole)")
    parser.add_argument("--sigma", type=float, default=0.08, help="first step, share of each range")
    parser.add_argument("--base-port", type=int, default=32000, help="agent ports in steps of 10")
    parser.add_argument("--start", help="name=value items in place of the shipped numbers")
    parser.add_argument("--only", help="the names to vary (default: all)")
    parser.add_argument("--realtime", action="store_true", help="real-time servers instead of sync mode")
    args = parser.parse_args()
    chosen_drills = args.drill or ["kick"]

    rng = random.Random(args.seed)
    names = [name for name, _, _ in BOUNDS]
    x0 = shipped_profile()
    for item in (args.start or "").split():
        name, value = item.split("=", 1)
        x0[names.index(name)] = float(value)
    varied = [names.index(n) for n in args.only.split()] if args.only else list(range(len(BOUNDS)))
    ports = [args.base_port + 10 * i for i in range(args.servers)]

    def clip(x):
        return [min(max(v, lo), hi) for v, (_, lo, hi) in zip(x, BOUNDS)]

    def mutate(x, sigma):
        y = list(x)
        while y == x:
            for i in varied:
                if rng.random() < 1.0 / 3.0:
                    _, lo, hi = BOUNDS[i]
                    y[i] = x[i] + rng.gauss(0.0, sigma * (hi - lo))
            y = clip(y)
        return y

    def drills(x, port):
        kicks = []
        for drill in chosen_drills:
            more = kick_drill(drill, x, args.runs, port, args.realtime)
            if more is None:
                return None
            kicks += more
        return kicks

    def evaluate(candidates):
        with ThreadPoolExecutor(max_workers=len(ports)) as pool:
            return list(pool.map(lambda cp: drills(cp[0], cp[1]), zip(candidates, ports)))

    best = Record(clip(x0))
    sigma = args.sigma
    # A mutant that scores above the best on its first drill is a challenger: it kicks again beside
    # the best in the next generation and takes its place only if its pooled score still stands.
    challenger = None
    for generation in range(args.generations):
        trials = [challenger] if challenger else []
        mutants = [mutate(best.x, sigma) for _ in ports[1 + len(trials):]]
        results = evaluate([best.x] + [t.x for t in trials] + mutants)
        if results[0]:
            best.kicks += results[0]
        if challenger:
            if results[1]:
                challenger.kicks += results[1]
            if challenger.score(args.fall_penalty, args.late_fall) > best.score(args.fall_penalty, args.late_fall):
                best = challenger
            challenger = None
        improved = 0
        for y, kicks in zip(mutants, results[1 + len(trials):]):
            if not kicks:
                continue
            record = Record(y)
            record.kicks = kicks
            score = record.score(args.fall_penalty, args.late_fall)
            if score > best.score(args.fall_penalty, args.late_fall) and (
                    challenger is None or score > challenger.score(args.fall_penalty, args.late_fall)):
                challenger = record
                improved += 1
        # The one-fifth rule: widen when more than a fifth of the mutants improved, else narrow.
        sigma *= 1.5 if improved / max(len(mutants), 1) > 0.2 else 0.9
        sigma = min(max(sigma, 0.005), 0.3)
        print(f"generation {generation + 1}: sigma {sigma:.3f} best {best.describe(args.fall_penalty, args.late_fall)}", flush=True)
        if challenger:
            print(f"    challenger {challenger.describe(args.fall_penalty, args.late_fall)}", flush=True)

    for _ in range(args.final):
        for kicks in evaluate([best.x] * len(ports)):
            if kicks:
                best.kicks += kicks
    print(f"final: {best.describe(args.fall_penalty, args.late_fall)}")
    for name, value in zip(names, best.x):
        print(f"    float {name} = {value:.2f};")


if __name__ == "__main__":
    main()
