#!/usr/bin/env python3
"""Searches the forward steering walk's profile for few falls at full speed, on several servers at once.

Each candidate walks many full-speed 10 m walks (the walk-falls drill in sync mode, on --servers
private servers of its own at a time, --runs walks each); its score is its mean steady speed less
--penalty for each walk that fell or did not stand within 0.5 m of the target, as a share of its
walks, and with --dribble-runs as many walks of the dribbling mode (mode 1 at 0.3) that failed.
The search is a seeded (1+lambda) evolution strategy on the eleven numbers the profile
search varies: each generation --candidates mutants of the best so far are scored side by side;
a mutant replaces the best only when it scores higher than the best's pooled score, and the best
walks again with every generation it stays, so that one lucky score does not stand. The step size
follows the one-fifth rule. At the end the best walks --final walks more, and its profile is
printed in the file's form.

    scripts/search-walk-falls.py [--seed 1] [--generations 30] [--candidates 4] [--servers 2]
                                 [--runs 20] [--dribble-runs 0] [--final 200] [--start "11 numbers"]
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
    """The pooled walks of one candidate: full-speed walks and, when asked for, dribbling walks."""

    def __init__(self, x):
        self.x = x
        self.runs = self.failed = self.falls = 0
        self.speed_sum = 0.0
        self.dribble_runs = self.dribble_failed = 0

    def add(self, figures, dribbling=False):
        runs = int(figures["runs"])
        failed = runs - int(figures["arrived"])
        if dribbling:
            self.dribble_runs += runs
            self.dribble_failed += failed
            return
        self.runs += runs
        self.failed += failed
        self.falls += int(figures["falls"])
        self.speed_sum += float(figures["speed_ms"]) * runs

    def score(self, penalty):
        if self.runs == 0:
            return float("-inf")
        s = self.speed_sum / self.runs - penalty * self.failed / self.runs
        if self.dribble_runs > 0:
            s -= penalty * self.dribble_failed / self.dribble_runs
        return s

    def describe(self, penalty):
        return (f"score {self.score(penalty):.4f} speed {self.speed_sum / max(self.runs, 1):.3f} "
                f"failed {self.failed}/{self.runs} (falls {self.falls}) "
                f"dribbling failed {self.dribble_failed}/{self.dribble_runs} | "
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
    parser.add_argument("--base-port", type=int, default=31000)
    parser.add_argument("--start", help="eleven numbers instead of the shipped profile")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    x0 = [float(v) for v in args.start.split()] if args.start else shipped_profile()
    if len(x0) != len(BOUNDS):
        sys.exit(f"--start needs {len(BOUNDS)} numbers")
    slots = args.candidates * args.servers
    per_candidate = args.servers + (1 if args.dribble_runs > 0 else 0)
    pool = ThreadPoolExecutor(max_workers=args.candidates * per_candidate)

    def score_all(records, runs_per_server, servers, dribble_runs=0):
        jobs = []
        for i, record in enumerate(records):
            for s in range(servers + (1 if dribble_runs > 0 else 0)):
                port = args.base_port + 20 * (i * per_candidate + s)
                dribbling = s == servers
                runs = dribble_runs if dribbling else runs_per_server
                walk = DRIBBLING if dribbling else None
                jobs.append((record, dribbling, pool.submit(walk_falls, record.x, runs, port, walk)))
        for record, dribbling, job in jobs:
            figures = job.result()
            if figures is not None:
                record.add(figures, dribbling)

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
        score_all([best] + mutants, args.runs, args.servers, args.dribble_runs)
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

    final = Record(best.x)
    score_all([final] * args.candidates, max(1, args.final // slots), args.servers, args.dribble_runs)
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
