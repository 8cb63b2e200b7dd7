#!/usr/bin/env python3
"""Searches the forward steering walk's profile for speed without falls, on several servers at once.

Each candidate walks the kinds of walk that matter in a game (the walk-falls drill in sync mode,
WALKFALLS_SET): full speed 10 m (--runs), dribbling 10 m (--dribble-runs), the slow walk 2 m
(--slow-runs), turns to 90 and 180 degrees from standing (--turn-runs each), a dribbler's side step
whose target jumps 90 degrees after 2 m (--sidestep-runs), and, when asked for, pairs of a dribbling
walk and right after it a full-speed walk (--pairs) or a half turn (--turn-pairs), whose second walks
count as kinds of their own (fullafter, turnafter: their falls as a share of their own walks, their
speed not in the score), walks the action arbiter stops at full speed (--stop-runs), and runs of
the planner drill (--planner-runs: 24 targets each, through the walk planner with the head
scanning, as a game walks; its falls as a share of its targets, and 3 m over its median time to
arrive as its speed). Every kind is judged on falls first and speed second:
the score is the full-speed walk's mean steady speed, plus a share of the other kinds' speeds
(3 m over the time to arrive for the turns, 4 m for the side step, whose walks that circle their
point count as 30 s), less --penalty for each fall
as a share of that kind's walks and --miss-penalty for each walk that stood but did not arrive
within 0.5 m, less a steep price for each m/s the full-speed walk falls short of 0.66, the
dribbling walk of 0.40 and the slow walk of 0.30, and for each second the half turn takes over 10 s.

The search is a seeded (1+lambda) evolution strategy on the eleven numbers of the profile: each
generation --candidates - 1 mutants of the best so far (each number moved with a chance of one in
three, by a Gaussian step of --sigma times its own step) walk beside it, one candidate per server
(--servers at a time); a mutant that has fallen --give-up times stops there and is out (most
mutants that fall fall often, and the server goes on to the next one). The best walks again with
every generation it stays, its walks pooled; the mutant that scores above that pooled score walks a
second set in the next generation, and replaces the best only when its two sets still score above
it, so that one lucky set does not stand. The step size follows the one-fifth rule on those
replacements (within 0.25 and 2.5). At the end the best, the two former bests with the highest pooled
scores and any profiles given with --also walk --final sets more each, and the profile with the
highest pooled score is printed in the file's form.

    scripts/search-walk-falls.py [--seed 1] [--generations 60] [--candidates 7] [--servers 5] [--give-up 4]
        [--runs 16] [--dribble-runs 6] [--slow-runs 6] [--turn-runs 8] [--sidestep-runs 6]
        [--pairs 0] [--turn-pairs 0] [--stop-runs 0] [--planner-runs 0] [--final 5] [--base-port 31000] [--start "11 numbers"] [--also "11 numbers"]
"""
import argparse
import os
import queue
import random
import signal
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# name, low, high: the bounds of the profile search (tools/drill/WalkSearch.cpp); step: a
# mutation's standard deviation at --sigma 1. The steps differ by twenty times: from the shipped
# profile, one number moved alone by twice its step (Xtorso, Ztorso by three times) made the walk
# fall in most full-speed walks and turns (a scan of walk-falls sets, eight full-speed walks and
# four half turns for each move), while Ytorso, the second lift and the rotation bore three times
# theirs without a fall.
BOUNDS = [
    ("speed", 0.2, 1.6, 0.04),
    ("Xtorso", -0.5, 2.0, 0.03),
    ("Ytorso", -2.0, 4.0, 0.2),
    ("Ztorso", 0.0, 1.6, 0.03),
    ("Xankle0", -0.3, 4.0, 0.06),
    ("Xankle1", -0.3, 4.0, 0.08),
    ("Xankle2", -0.3, 4.0, 0.08),
    ("Xankle3", -0.3, 4.0, 0.08),
    ("Zankle0", 0.0, 1.4, 0.05),
    ("Zankle1", 0.0, 1.4, 0.1),
    ("RotZ", -15.0, 0.0, 0.5),
]

# The kinds of walk of the drill (tools/drill/WalkFallsDrill.cpp) and how each one counts: weight
# on its speed, the metres over the time to arrive that stand for its speed (0: its mean steady
# speed), the share of --miss-penalty a walk that stood off its target costs, and the seconds a
# walk that did not arrive counts with in its speed. The dribbling walk circles a side-step point
# 2 m abeam more often than it reaches it, whatever the profile near the shipped one: such a walk
# counts as slow (its 30 s), not as missed, or its misses would be most of the score's noise and
# outweigh the full-speed walk. A dribbling walk that circles its target off the line costs as much
# as a fall: the walk drill's dribbling walks must all arrive.
KINDS = {
    "full": (1.0, 0.0, 1.0, 0.0),
    "dribbling": (0.5, 0.0, 3.0, 0.0),
    "slow": (0.5, 0.0, 1.0, 0.0),
    "turn90": (0.25, 3.0, 1.0, 45.0),
    "turn180": (0.25, 3.0, 1.0, 45.0),
    "sidestep": (0.25, 4.0, 0.0, 30.0),
    "stopping": (0.0, 0.0, 1.0, 0.0),
    # A full-speed walk right after a dribbling walk (--pairs): its speed is the full walk's, but
    # its falls count as a share of its own walks, since they come as the gain ramp reaches its top.
    "fullafter": (0.0, 0.0, 1.0, 0.0),
    # A half turn from standing right after a dribbling walk (--turn-pairs), the same way.
    "turnafter": (0.0, 3.0, 1.0, 45.0),
    # The planner drill's targets: the median time to arrive, 60 s (its limit) for one not reached.
    "planner": (0.25, 3.0, 1.0, 60.0),
}
# The limits the walk must keep: m/s short of them, and seconds over them, cost this much.
FULL_LIMIT, DRIBBLING_LIMIT, SLOW_LIMIT, HALF_TURN_LIMIT = 0.66, 0.40, 0.30, 10.0  # m/s, m/s, m/s, s
SHORT_PRICE = 3.0  # per m/s short
# The step's factor stays within these: beyond, the mutants that do not fall are the ones that
# moved only the numbers the walk bears large moves of, and their luck keeps widening the step.
SIGMA_RANGE = (0.25, 2.5)
LATE_PRICE = 0.1   # m/s per second late


def shipped_profile():
    values = {}
    with open(os.path.join(ROOT, "Configs", "omniWalk.conf")) as f:
        for line in f:
            if "=" in line and not line.lstrip().startswith("#"):
                key, text = line.split("=", 1)
                values[key.strip()] = [float(v) for v in text.split()]
    return [values["speed"][0], values["Xtorso"][0], values["Ytorso"][0], values["Ztorso"][0],
            *values["Xankle"], values["Zankle"][0], values["Zankle"][1], values["RotZ"][0]]


# A set walks the kinds in this order: the first full-speed walk and the first half turn of each
# set come after walks in the dribbling mode, as a player's walks often do in a game. The first
# full-speed walk after a dribbling walk fell in 3 of 10 sets with one profile that never fell in
# 192 full-speed walks after turns (0 of 10 with the profile before it).
# The drills under way, so that an interrupted search stops them (each stops its own server).
RUNNING = set()
RUNNING_LOCK = threading.Lock()


def run_sync_drill(name, env):
    """One run of a drill in sync mode on a private server with a run folder of its own; the
    drill's exit status, standard output and standard error."""
    with tempfile.TemporaryDirectory(prefix=name + ".") as run_dir:
        drill = subprocess.Popen([os.path.join(ROOT, "scripts", "drill.sh"), name, "--sync"],
                                 env=dict(env, SIM_RUN_DIR=run_dir), stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True)
        with RUNNING_LOCK:
            RUNNING.add(drill)
        out, err = drill.communicate()
        with RUNNING_LOCK:
            RUNNING.discard(drill)
    return drill.returncode, out, err


def walk_falls(x, walks, port, give_up):
    """One walk-falls drill on a private server: a list of (kind, figures) in the order of walks,
    the figures of each item of the set as a dict (a set that gave up ends early), or None if it
    could not run. walks holds (drill kind, runs, the kind it counts as)."""
    env = dict(os.environ)
    env.update({
        "WALKSEARCH_START": " ".join(f"{v:.4f}" for v in x),
        "WALKFALLS_SET": " ".join(f"{kind}:{runs}" for kind, runs, _ in walks),
        "WALKFALLS_GIVE_UP": str(give_up),
        "SIM_AGENT_PORT": str(port),
        "SIM_MONITOR_PORT": str(port + 5),
    })
    status, out, err = run_sync_drill("walk-falls", env)
    if status != 0:
        sys.stderr.write(f"walk-falls ended with {status}: {err[-400:]}\n")
        return None
    # The drill tells each item's figures in turn, each item's first one its runs.
    items, blocks, gave_up, kind = iter(walks), [], False, ""
    for token in out.split():
        key, value = token.split("=", 1)
        if key == "gave_up":
            gave_up = value == "1"
            continue
        if key.endswith("_runs"):
            kind, _, counted = next(items, (None, 0, None))
            if key != f"{kind}_runs":
                sys.stderr.write(f"walk-falls told {key} where {kind}_runs was due\n")
                return None
            blocks.append((counted, {}))
        if blocks and key.startswith(kind + "_"):
            blocks[-1][1][key[len(kind) + 1:]] = value
    return blocks, gave_up


def planner(x, runs, port):
    """Runs of the planner drill on a private server, each as the figures of one planner block
    (targets, falls, arrived, the median time), or None if a run could not be had."""
    env = dict(os.environ)
    env.update({
        "WALKSEARCH_START": " ".join(f"{v:.4f}" for v in x),
        "SIM_AGENT_PORT": str(port),
        "SIM_MONITOR_PORT": str(port + 5),
    })
    blocks = []
    for _ in range(runs):
        status, out, err = run_sync_drill("planner", env)
        # The drill ends with status 1 when its limit fails (a fall): its figures still stand.
        figures = dict(token.split("=", 1) for token in out.split() if "=" in token)
        if "targets" not in figures:
            sys.stderr.write(f"planner ended with {status}: {err[-400:]}\n")
            return None
        # A target walked on to after a fall counts as fallen, not as arrived.
        arrived = max(0, int(figures["arrived"]) - int(figures["falls"]))
        blocks.append(("planner", {"runs": figures["targets"], "arrived": str(arrived),
                                   "falls": figures["falls"], "speed_ms": "0",
                                   "time_s": figures["time_median_s"]}))
    return blocks


def stop_drills(signum, frame):
    with RUNNING_LOCK:
        for drill in RUNNING:
            drill.terminate()
        for drill in RUNNING:
            drill.wait()
    os._exit(4)


class Tally:
    """The pooled walks of one kind: walks, falls, walks that stood off the target, the sum of
    their steady speeds and of the times of those that arrived."""

    def __init__(self):
        self.runs = self.falls = self.missed = self.arrived = 0
        self.speed_sum = self.time_sum = 0.0

    def add(self, figures):
        runs = int(figures["runs"])
        arrived = int(figures["arrived"])
        falls = int(figures["falls"])
        self.runs += runs
        self.falls += falls
        self.missed += runs - arrived - falls
        self.arrived += arrived
        self.speed_sum += float(figures["speed_ms"]) * runs
        self.time_sum += float(figures.get("time_s", 0.0)) * arrived

    def speed(self):
        return self.speed_sum / self.runs if self.runs else 0.0

    def time(self):
        return self.time_sum / self.arrived if self.arrived else float("inf")


class Record:
    """One candidate and its pooled walks of every kind."""

    def __init__(self, x):
        self.x = x
        self.kinds = {}
        self.gave_up = False
        self.sets = 0

    def add(self, result):
        blocks, gave_up = result
        self.sets += 1
        self.gave_up = self.gave_up or gave_up
        for kind, figures in blocks:
            self.kinds.setdefault(kind, Tally()).add(figures)

    def score(self, args):
        full = self.kinds.get("full")
        if self.gave_up or full is None or full.runs == 0:
            return float("-inf")
        s = 0.0
        for kind, t in self.kinds.items():
            weight, metres, miss_share, cap = KINDS[kind]
            if metres > 0.0:
                arrived = t.arrived * metres / t.time() if t.arrived else 0.0
                s += weight * (arrived + t.missed * metres / cap) / t.runs
            else:
                s += weight * t.speed()
            s -= args.penalty * t.falls / t.runs + miss_share * args.miss_penalty * t.missed / t.runs
        s -= SHORT_PRICE * max(0.0, FULL_LIMIT - full.speed())
        if "dribbling" in self.kinds:
            s -= SHORT_PRICE * max(0.0, DRIBBLING_LIMIT - self.kinds["dribbling"].speed())
        if "slow" in self.kinds:
            s -= SHORT_PRICE * max(0.0, SLOW_LIMIT - self.kinds["slow"].speed())
        if "turn180" in self.kinds:
            t = self.kinds["turn180"]
            s -= LATE_PRICE * (max(0.0, t.time() - HALF_TURN_LIMIT) if t.arrived else 45.0)
        return s

    def describe(self, args):
        kinds = " ".join(f"{k} {t.falls}f{t.missed}m/{t.runs} {t.speed():.4f}m/s"
                         + (f" {t.time():.1f}s" if t.arrived and KINDS[k][1] > 0 else "")
                         for k, t in self.kinds.items())
        return (f"score {self.score(args):.4f}{' gave up' if self.gave_up else ''} | {kinds} | "
                + " ".join(f"{b[0]}={v:.4f}" for b, v in zip(BOUNDS, self.x)))


def profile_text(x):
    return "\n".join([
        "[omniwalk]",
        f"speed = {x[0]:.4f}",
        f"Xtorso = {x[1]:.4f}",
        f"Ytorso = {x[2]:.4f}",
        f"Ztorso = {x[3]:.4f}",
        f"Xankle = {x[4]:.4f} {x[5]:.4f} {x[6]:.4f} {x[7]:.4f}",
        "Yankle = 0 0 0 0",
        f"Zankle = {x[8]:.4f} {x[9]:.4f} {-x[9]:.4f} {-x[8]:.4f}",
        f"RotZ = {x[10]:.4f} {x[10]:.4f} {x[10]:.4f} {x[10]:.4f}",
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--generations", type=int, default=60)
    parser.add_argument("--candidates", type=int, default=7, help="the best and its mutants")
    parser.add_argument("--servers", type=int, default=5, help="at once, one candidate each")
    parser.add_argument("--runs", type=int, default=16, help="full-speed walks per generation")
    parser.add_argument("--dribble-runs", type=int, default=6)
    parser.add_argument("--slow-runs", type=int, default=6)
    parser.add_argument("--turn-runs", type=int, default=8, help="to 90 and to 180 degrees, each")
    parser.add_argument("--sidestep-runs", type=int, default=6)
    parser.add_argument("--stop-runs", type=int, default=0, help="walks the arbiter stops")
    parser.add_argument("--planner-runs", type=int, default=0,
                        help="runs of the planner drill (24 targets each) per set")
    parser.add_argument("--pairs", type=int, default=0,
                        help="a dribbling walk and right after it a full-speed walk, this many times")
    parser.add_argument("--turn-pairs", type=int, default=0,
                        help="a dribbling walk and right after it a half turn, this many times")
    parser.add_argument("--final", type=int, default=5, help="rounds of the best at the end")
    parser.add_argument("--penalty", type=float, default=3.0, help="m/s per fall, as a share")
    parser.add_argument("--miss-penalty", type=float, default=1.0,
                        help="m/s per walk that stood but did not arrive, as a share")
    parser.add_argument("--sigma", type=float, default=1.0, help="first step, in each number's step")
    parser.add_argument("--give-up", type=int, default=4,
                        help="a mutant's set ends after this many falls, and the mutant is out")
    parser.add_argument("--base-port", type=int, default=31000)
    parser.add_argument("--start", help="eleven numbers instead of the shipped profile")
    parser.add_argument("--also", action="append", default=[],
                        help="eleven numbers that walk the final beside the best")
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, stop_drills)
    signal.signal(signal.SIGINT, stop_drills)
    rng = random.Random(args.seed)
    x0 = [float(v) for v in args.start.split()] if args.start else shipped_profile()
    if len(x0) != len(BOUNDS):
        sys.exit(f"--start needs {len(BOUNDS)} numbers")
    walks = [(kind, runs, kind) for kind, runs in
             (("sidestep", args.sidestep_runs), ("full", args.runs), ("dribbling", args.dribble_runs),
              ("turn180", args.turn_runs), ("slow", args.slow_runs), ("turn90", args.turn_runs))
             if runs > 0]
    for _ in range(args.pairs):
        walks += [("dribbling", 1, "dribbling"), ("full", 1, "fullafter")]
    for _ in range(args.turn_pairs):
        walks += [("dribbling", 1, "dribbling"), ("turn180", 1, "turnafter")]
    if args.stop_runs > 0:
        walks.append(("stopping", args.stop_runs, "stopping"))
    ports = queue.Queue()
    for i in range(args.servers):
        ports.put(args.base_port + 20 * i)
    pool = ThreadPoolExecutor(max_workers=args.servers)

    def walk_on_a_free_server(x, give_up):
        port = ports.get()
        try:
            result = walk_falls(x, walks, port, give_up)
            if result is None or result[1] or args.planner_runs == 0:
                return result
            blocks = planner(x, args.planner_runs, port)
            return None if blocks is None else (result[0] + blocks, result[1])
        finally:
            ports.put(port)

    # The best walks its whole set; a mutant stops once it has fallen --give-up times.
    def score_all(records, give_up=0):
        jobs = [(record, pool.submit(walk_on_a_free_server, record.x, give_up if i else 0))
                for i, record in enumerate(records)]
        for record, job in jobs:
            figures = job.result()
            if figures is not None:
                record.add(figures)

    # A mutant moves a few of the numbers (each with a chance of one in three, at least one): the
    # walk falls at once when many move together.
    def mutate(x, sigma):
        moved = [rng.random() < 1.0 / 3.0 for _ in BOUNDS]
        moved[rng.randrange(len(BOUNDS))] = True
        y = []
        for (name, low, high, unit), v, m in zip(BOUNDS, x, moved):
            step = rng.gauss(0.0, sigma * unit) if m else 0.0
            y.append(min(high, max(low, v + step)))
        return y

    best = Record(x0)
    formers = []  # the bests that were replaced, with their pooled walks
    challenger = None  # the mutant that beat the best once, until it has walked a second set
    sigma = args.sigma
    for generation in range(1, args.generations + 1):
        count = args.candidates - 1 - (challenger is not None)
        mutants = [Record(mutate(best.x, sigma)) for _ in range(count)]
        score_all([best] + ([challenger] if challenger else []) + mutants, args.give_up)
        print(f"generation {generation} sigma {sigma:.4f}", flush=True)
        print(f"  best   {best.describe(args)}", flush=True)
        confirmed = False
        if challenger is not None:
            print(f"  second {challenger.describe(args)}", flush=True)
            confirmed = challenger.score(args) > best.score(args)
            if confirmed:
                formers.append(best)
                best = challenger
                print("  -> the mutant is the new best", flush=True)
            challenger = None
        for r in mutants:
            print(f"  mutant {r.describe(args)}", flush=True)
        top = max(mutants, key=lambda r: r.score(args))
        if top.score(args) > best.score(args):
            challenger = top
        # One confirmed success in five generations keeps the step; more widen it, fewer narrow it.
        sigma *= 1.5 if confirmed else 1.5 ** -0.25
        sigma = min(max(sigma, SIGMA_RANGE[0]), SIGMA_RANGE[1])

    # The final: the best, the two former bests of the run with the highest pooled scores over at
    # least four sets (a best that lucky sets brought in is replaced by one that is no better), and
    # the profiles given with --also walk --final sets more each; the highest pooled score wins.
    former = sorted((r for r in formers if r is not best and r.sets >= 4),
                    key=lambda r: r.score(args), reverse=True)[:2]
    finalists = [best] + former + [Record([float(v) for v in text.split()]) for text in args.also]
    for r in finalists:
        score_all([r] * args.final)
    for r in finalists:
        print(f"final  {r.describe(args)}", flush=True)
    winner = max(finalists, key=lambda r: r.score(args))
    print(profile_text(winner.x))


if __name__ == "__main__":
    main()
