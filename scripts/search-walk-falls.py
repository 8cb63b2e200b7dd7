#!/usr/bin/env python3
"""Searches the forward steering walk's profile for few falls at full speed, on several servers at once.

Each candidate walks many full-speed 10 m walks (the walk-falls drill in sync mode, on --servers
private servers of its own at a time, --runs walks each); its score is its mean steady speed less
--penalty for each walk that fell or did not stand within 0.5 m of the target, as a share of its
walks, and as much for the share of failed walks of each other kind asked for: --dribble-runs
dribbling walks (mode 1 at 0.3), --slow-runs slow walks (mode 0 at 0.3, within 45 s) and
--stop-runs walks through the action arbiter, which ends them at full speed on arrival as it does
for the walk planner.
The search is a seeded (1+lambda) evolution strategy on the eleven numbers the profile search
varies: each generation --candidates - 1 mutants of the best so far are scored beside it; a mutant
replaces the best only when it scores higher than the best's pooled score, and the best walks again
with every generation it stays, so that one lucky score does not stand. The step size follows the
one-fifth rule. With --grid one of the numbers then goes over a grid of values, each scored on the
same walks, and the best value stays. At the end the best walks --final walks more, and its profile
is printed in the file's form.

    scripts/search-walk-falls.py [--seed 1] [--generations 30] [--candidates 4] [--servers 2]
                                 [--runs 20] [--dribble-runs 0] [--stop-runs 0] [--slow-runs 0] [--final 200] [--start "11 numbers"]
                                 [--grid NAME=LOW:HIGH:STEP]
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# name, low, high: the bounds of the profile search (tools/drill/WalkSearch.cpp).
BOUNDS = [
    ("speed", 0.2, 1.6),
    ("Xtorso", -0.5, 2.0),
    ("Ytorso", 0.0, 4.0),
    ("Ztorso", 0.0, 1.6),
    ("Xankle0", -0.3, 3.0),
    ("Xankle1", -0.3, 3.0),
    ("Xankle2", -0.3, 3.0),
    ("Xankle3", -0.3, 3.0),
    ("Zankle0", 0.0, 1.4),
    ("Zankle1", 0.0, 1.4),
    ("RotZ", -10.0, 0.0),
]


def shipped_profile():
    values = {}
    with open(os.path.join(ROOT, "Configs", "omniWalk.conf")) as f:
        for line in f:
            if "=" in line and not line.lstrip().startswith("#"):
                key, text = line.split("=", 1)
                values[key.strip()] = [float(v) for v in text.split()]
    return [values["speed"][0], values["Xtorso"][0], values["Ytorso"][0], values["Ztorso"][0],
            *values["Xankle"], values["Zankle"][0], values["Zankle"][1], values["RotZ"][0]]


# The dribbling walk of the callers: mode 1 at 0.3, tolerance 3 degrees.
DRIBBLING = {"WALKFALLS_MODE": "1", "WALKFALLS_SPEED_PCT": "30", "WALKFALLS_ERROR": "3"}
# The walk planner's walk: through the action arbiter, which ends it at full speed on arrival.
STOPPING = {"WALKFALLS_ARBITER": "1"}
# The slow walk of the approach to a point: mode 0 at 0.3, tolerance 5 degrees.
SLOW = {"WALKFALLS_MODE": "0", "WALKFALLS_SPEED_PCT": "30", "WALKFALLS_ERROR": "5"}


def walk_falls(x, runs, port, walk=None):
    """One walk-falls drill on a private server: its figures as a dict, or None if it could not run."""
    env = dict(os.environ)
    env.update(walk or {})
    env.update({
        "WALKSEARCH_START": " ".join(f"{v:.4f}" for v in x),
        "WALKFALLS_RUNS": str(runs),
        "SIM_AGENT_PORT": str(port),
        "SIM_MONITOR_PORT": str(port + 5),
    })
    with tempfile.TemporaryDirectory(prefix="walk-falls.") as run_dir:
        env["SIM_RUN_DIR"] = run_dir
        done = subprocess.run([os.path.join(ROOT, "scripts", "drill.sh"), "walk-falls", "--sync"],
                              env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.stderr.write(f"walk-falls ended with {done.returncode}: {done.stderr[-400:]}\n")
        return None
    return dict(item.split("=", 1) for item in done.stdout.split())


class Record:
    """The pooled walks of one candidate: full-speed walks and, when asked for, dribbling walks and
    walks the arbiter stops at full speed (failed / run, per kind)."""

    def __init__(self, x):
        self.x = x
        self.runs = self.failed = self.falls = 0
        self.speed_sum = 0.0
        self.other = {"dribbling": [0, 0], "stopping": [0, 0], "slow": [0, 0]}

    def add(self, figures, kind=None):
        runs = int(figures["runs"])
        failed = runs - int(figures["arrived"])
        if kind is not None:
            self.other[kind][0] += failed
            self.other[kind][1] += runs
            return
        self.runs += runs
        self.failed += failed
        self.falls += int(figures["falls"])
        self.speed_sum += float(figures["speed_ms"]) * runs

    def score(self, penalty):
        if self.runs == 0:
            return float("-inf")
        s = self.speed_sum / self.runs - penalty * self.failed / self.runs
        for failed, runs in self.other.values():
            if runs > 0:
                s -= penalty * failed / runs
        return s

    def describe(self, penalty):
        others = " ".join(f"{kind} failed {f}/{r}" for kind, (f, r) in self.other.items() if r > 0)
        return (f"score {self.score(penalty):.4f} speed {self.speed_sum / max(self.runs, 1):.3f} "
                f"failed {self.failed}/{self.runs} (falls {self.falls}) {others} | "
                + " ".join(f"{b[0]}={v:.4f}" for b, v in zip(BOUNDS, self.x)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--generations", type=int, default=30)
    parser.add_argument("--candidates", type=int, default=4)
    parser.add_argument("--servers", type=int, default=2, help="per candidate")
    parser.add_argument("--runs", type=int, default=20, help="walks per server")
    parser.add_argument("--final", type=int, default=200, help="walks of the best at the end")
    parser.add_argument("--penalty", type=float, default=3.0, help="m/s per failed walk, as a share")
    parser.add_argument("--sigma", type=float, default=0.02, help="first step, share of each range")
    parser.add_argument("--dribble-runs", type=int, default=0,
                        help="dribbling walks per candidate and generation, on one more server")
    parser.add_argument("--stop-runs", type=int, default=0,
                        help="walks through the arbiter, stopped at full speed, on one more server")
    parser.add_argument("--slow-runs", type=int, default=0,
                        help="walks in mode 0 at 0.3, on one more server")
    parser.add_argument("--base-port", type=int, default=31000)
    parser.add_argument("--start", help="eleven numbers instead of the shipped profile")
    parser.add_argument("--grid", help="NAME=LOW:HIGH:STEP, one number over a grid after the strategy")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    x0 = [float(v) for v in args.start.split()] if args.start else shipped_profile()
    if len(x0) != len(BOUNDS):
        sys.exit(f"--start needs {len(BOUNDS)} numbers")
    slots = args.candidates * args.servers
    extras = [(kind, walk, runs) for kind, walk, runs in
              (("dribbling", DRIBBLING, args.dribble_runs), ("stopping", STOPPING, args.stop_runs),
               ("slow", SLOW, args.slow_runs)) if runs > 0]
    per_candidate = args.servers + len(extras)
    pool = ThreadPoolExecutor(max_workers=args.candidates * per_candidate)

    def score_all(records, runs_per_server, servers):
        jobs = []
        for i, record in enumerate(records):
            kinds = [(None, None, runs_per_server)] * servers + extras
            for s, (kind, walk, runs) in enumerate(kinds):
                port = args.base_port + 20 * (i * per_candidate + s)
                jobs.append((record, kind, pool.submit(walk_falls, record.x, runs, port, walk)))
        for record, kind, job in jobs:
            figures = job.result()
            if figures is not None:
                record.add(figures, kind)

    # A mutant moves a few of the numbers (each with a chance of one in three, at least one): the
    # walk falls at once when many move together.
    def mutate(x, sigma):
        moved = [rng.random() < 1.0 / 3.0 for _ in BOUNDS]
        moved[rng.randrange(len(BOUNDS))] = True
        y = []
        for (name, low, high), v, m in zip(BOUNDS, x, moved):
            step = rng.gauss(0.0, sigma * (high - low)) if m else 0.0
            y.append(min(high, max(low, v + step)))
        return y

    best = Record(x0)
    sigma = args.sigma
    for generation in range(1, args.generations + 1):
        mutants = [Record(mutate(best.x, sigma)) for _ in range(args.candidates - 1)]
        # The best walks again beside its mutants, on one candidate's servers.
        score_all([best] + mutants, args.runs, args.servers)
        top = max(mutants, key=lambda r: r.score(args.penalty))
        better = top.score(args.penalty) > best.score(args.penalty)
        print(f"generation {generation} sigma {sigma:.4f}", flush=True)
        print(f"  best   {best.describe(args.penalty)}", flush=True)
        for r in mutants:
            print(f"  mutant {r.describe(args.penalty)}", flush=True)
        if better:
            best = top
            print("  -> the mutant is the new best", flush=True)
        # One success in five generations keeps the step; more widen it, fewer narrow it.
        sigma *= 1.5 if better else 1.5 ** -0.25

    # A grid over one number after the strategy: every value scored on the same walks, a batch of
    # --candidates at a time; the best value stays.
    if args.grid:
        name, span = args.grid.split("=")
        low, high, step = (float(v) for v in span.split(":"))
        index = [b[0] for b in BOUNDS].index(name)
        points = []
        v = low
        while v <= high + 1e-9:
            x = list(best.x)
            x[index] = round(v, 4)
            points.append(Record(x))
            v += step
        for start in range(0, len(points), args.candidates):
            score_all(points[start:start + args.candidates], args.runs, args.servers)
        for r in points:
            print(f"  grid   {name}={r.x[index]:.4f} {r.describe(args.penalty)}", flush=True)
        best = max(points, key=lambda r: r.score(args.penalty))
        print(f"  -> {name}={best.x[index]:.4f}", flush=True)

    final = Record(best.x)
    score_all([final] * args.candidates, max(1, args.final // slots), args.servers)
    print(f"final  {final.describe(args.penalty)}", flush=True)
    x = best.x
    print("[omniwalk]")
    print(f"speed = {x[0]:.3f}")
    print(f"Xtorso = {x[1]:.3f}")
    print(f"Ytorso = {x[2]:.3f}")
    print(f"Ztorso = {x[3]:.3f}")
    print(f"Xankle = {x[4]:.3f} {x[5]:.3f} {x[6]:.3f} {x[7]:.3f}")
    print("Yankle = 0 0 0 0")
    print(f"Zankle = {x[8]:.3f} {x[9]:.3f} {-x[9]:.3f} {-x[8]:.3f}")
    print(f"RotZ = {x[10]:.3f} {x[10]:.3f} {x[10]:.3f} {x[10]:.3f}")


if __name__ == "__main__":
    main()
