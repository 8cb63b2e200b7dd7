#!/usr/bin/env python3
"""Replays recorded player links through one or two builds of the agent and compares what they write.

A link recorded by a drill's tap (`drill match --record DIR` or `drill team --record DIR`) is two
byte streams: DIR/<side>-<link>.server, what the server sent, and DIR/<side>-<link>.player, what the
player sent. Its uniform number, team and robot type are read from the player's init and scene
messages. Each agent given is started in a fresh working folder of its own (./Configs/ a link to
--configs, an empty ./Logs/), against a server on 127.0.0.1 that sends the recorded server messages
in lockstep: the first when the agent connects, each next one when the agent has sent a message, so
the agent reads the recorded messages in their recorded order, as it did in the game; after the
answer to the last one the link closes.

What each run writes is kept in OUT/<agent index>/<link>/: answers (the agent's messages, framed as
on the link), stdout, stderr, and the folder's files (Logs/, server.txt, agent.txt). With two agents
every file of the two runs is compared byte for byte, except the log's closing "think cycle:" line,
which holds wall-clock times; the first difference is printed and the exit status is 1. With
--against-recording the answers are also compared with the recorded .player stream.

    tools/replay/replay.py --record DIR --out OUT AGENT [AGENT2] [--links left-1,right-9]
                           [--frames N | --until-time T] [--jobs 4] [--port 35100] [--against-recording]
                           [--pace 0.02]
                           [--wrap "valgrind --tool=callgrind --callgrind-out-file={out}/callgrind.out"]

--wrap puts a command in front of the agent ({out} is the run's output folder); --frames replays
only the first N server messages, --until-time the messages before the first whose game time is T s
or later (300 for the first half of a game). --pace sends no message sooner than that many seconds
after the one before, as the server paces them; each run's CPU time (user and system, of the agent
or the wrapper with it) per message answered is printed, and per build the median and worst.
"""
import argparse
import os
import re
import shlex
import socket
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HEADER = 4  # bytes of the big-endian length before each message
ACCEPT_SECONDS = 60
QUIET_SECONDS = 120  # an agent silent this long (under valgrind too) is given up
THINK_LINE = b"think cycle: "
GAME_TIME = re.compile(rb"\(t ([-0-9.]+)\)")


def frames(data):
    """The messages of a framed byte stream; a cut-off last one is dropped."""
    out = []
    at = 0
    while at + HEADER <= len(data):
        length = int.from_bytes(data[at:at + HEADER], "big")
        if at + HEADER + length > len(data):
            break
        out.append(data[at + HEADER:at + HEADER + length])
        at += HEADER + length
    return out


def before_time(messages, seconds):
    """The messages before the first whose game state says seconds or later."""
    for i, message in enumerate(messages):
        state = message.find(b"(GS")
        found = GAME_TIME.search(message, state) if state >= 0 else None
        if found and float(found.group(1)) >= seconds:
            return messages[:i]
    return messages


def frame(message):
    return len(message).to_bytes(HEADER, "big") + message


def link_identity(player_messages):
    """Uniform number, team and robot type from the player's init and scene messages."""
    number = team = robot_type = None
    for message in player_messages[:20]:
        text = message.decode("ascii", "replace")
        if "(scene" in text:
            words = text[text.index("(scene"):].replace(")", " ").split()
            robot_type = words[2] if len(words) > 2 else "0"
        if "(init" in text:
            words = text[text.index("(init"):].replace("(", " ").replace(")", " ").split()
            number = words[words.index("unum") + 1]
            team = words[words.index("teamname") + 1]
    if number is None or team is None:
        raise ValueError("no init message in the recording")
    return number, team, robot_type or "0"


def serve(listener, messages, answers_path, pace):
    """Lockstep server: returns the number of server messages the agent has answered. With a pace
    (seconds) no message is sent before that long after the one before, as the server sends them."""
    listener.settimeout(ACCEPT_SECONDS)
    conn, _ = listener.accept()
    conn.settimeout(QUIET_SECONDS)
    conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    sent = 0
    start = time.monotonic()
    with conn, open(answers_path, "wb") as answers:
        conn.sendall(frame(messages[0]))
        sent = 1
        buffer = b""
        while True:
            try:
                data = conn.recv(1 << 16)
            except socket.timeout:
                return sent
            if not data:
                return sent
            buffer += data
            at = 0
            while len(buffer) - at >= HEADER:
                length = int.from_bytes(buffer[at:at + HEADER], "big")
                if len(buffer) - at < HEADER + length:
                    break
                answers.write(buffer[at:at + HEADER + length])
                at += HEADER + length
                if sent == len(messages):
                    conn.shutdown(socket.SHUT_RDWR)
                    return sent
                if pace:
                    time.sleep(max(0.0, start + sent * pace - time.monotonic()))
                conn.sendall(frame(messages[sent]))
                sent += 1
            buffer = buffer[at:]


PORT_STEP = 64  # a port taken by another program: the next candidate is this much further on
PORT_TRIES = 8


def listen_from(port):
    """A listening socket on 127.0.0.1 at port or, when that is taken, one of a few ports after it."""
    for attempt in range(PORT_TRIES):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            listener.bind(("127.0.0.1", port + attempt * PORT_STEP))
        except OSError:
            listener.close()
            continue
        listener.listen(1)
        return listener, port + attempt * PORT_STEP
    raise OSError(f"no free port from {port} on")


def run_one(agent, link, record_dir, out, port, configs, max_frames, until_time, wrap, pace):
    server = frames(open(os.path.join(record_dir, link + ".server"), "rb").read())
    player = frames(open(os.path.join(record_dir, link + ".player"), "rb").read())
    if max_frames:
        server = server[:max_frames]
    if until_time is not None:
        server = before_time(server, until_time)
    number, team, robot_type = link_identity(player)
    os.makedirs(os.path.join(out, "Logs"), exist_ok=True)
    if not os.path.lexists(os.path.join(out, "Configs")):
        os.symlink(configs, os.path.join(out, "Configs"))
    listener, port = listen_from(port)
    command = [agent, "--host", "127.0.0.1", "--player-port", str(port), "--number", number, "--type",
               robot_type, "--team", team]
    if wrap:
        command = shlex.split(wrap.replace("{out}", out)) + command
    result = {}
    thread = threading.Thread(
        target=lambda: result.update(sent=serve(listener, server, os.path.join(out, "answers"), pace)))
    thread.start()
    with open(os.path.join(out, "stdout"), "wb") as stdout, open(os.path.join(out, "stderr"), "wb") as stderr:
        process = subprocess.Popen(command, cwd=out, stdout=stdout, stderr=stderr)
        thread.join()
        listener.close()
        status, cpu_seconds = reap(process)
    return {"link": link, "port": port, "number": number, "team": team, "type": robot_type, "status": status,
            "messages": len(server), "sent": result.get("sent", 0), "recorded_answers": player,
            "cpu_seconds": cpu_seconds}


def reap(process):
    """The exit status of a started program and its CPU seconds (user and system); killed when it
    has not ended QUIET_SECONDS after its link closed."""
    deadline = time.monotonic() + QUIET_SECONDS
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid == process.pid:
            break
        if time.monotonic() > deadline:
            process.kill()
            pid, status, usage = os.wait4(process.pid, 0)
            break
        time.sleep(0.05)
    process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, usage.ru_utime + usage.ru_stime


def contents(folder, port):
    """Every file of a run's folder but the configuration link, the log's think-cycle line dropped
    and the port it listened on written as PORT."""
    files = {}
    for base, dirs, names in os.walk(folder):
        dirs[:] = [d for d in dirs if not os.path.islink(os.path.join(base, d))]
        for name in names:
            path = os.path.join(base, name)
            if os.path.islink(path) or name.startswith("callgrind"):
                continue
            data = open(path, "rb").read()
            if name.endswith(".log"):
                data = b"".join(line for line in data.splitlines(keepends=True) if not line.startswith(THINK_LINE))
            files[os.path.relpath(path, folder)] = data.replace(b"127.0.0.1:%d" % port, b"127.0.0.1:PORT")
    return files


def first_difference(a, b):
    for name in sorted(set(a) | set(b)):
        if name not in a or name not in b:
            return f"{name} only in run {1 if name in a else 2}"
        if a[name] != b[name]:
            x, y = a[name], b[name]
            at = next((i for i in range(min(len(x), len(y))) if x[i] != y[i]), min(len(x), len(y)))
            return f"{name} differs at byte {at}: {x[max(0, at - 60):at + 60]!r} vs {y[max(0, at - 60):at + 60]!r}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("agents", nargs="+", help="one or two agent executables")
    parser.add_argument("--record", required=True, help="the folder of the recorded links")
    parser.add_argument("--out", required=True)
    parser.add_argument("--links", default="", help="comma-separated link names (default: every one)")
    parser.add_argument("--frames", type=int, default=0)
    parser.add_argument("--until-time", type=float, default=None)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--port", type=int, default=35100,
                        help="the first of the ports the runs listen on, one per run (a taken one is skipped)")
    parser.add_argument("--configs", default=os.path.join(ROOT, "Configs"))
    parser.add_argument("--wrap", default="")
    parser.add_argument("--against-recording", action="store_true")
    parser.add_argument("--pace", type=float, default=0.0,
                        help="seconds at least between two messages sent (0.02: the server's cycle)")
    args = parser.parse_args()
    if len(args.agents) > 2:
        parser.error("at most two agents")

    links = [name for name in args.links.split(",") if name] or sorted(
        name[:-len(".server")] for name in os.listdir(args.record) if name.endswith(".server"))
    jobs = [(i, agent, link) for link in links for i, agent in enumerate(args.agents)]
    with ThreadPoolExecutor(args.jobs) as pool:
        futures = {
            (i, link): pool.submit(run_one, os.path.abspath(agent), link, args.record,
                                   os.path.abspath(os.path.join(args.out, str(i + 1), link)), args.port + k,
                                   os.path.abspath(args.configs), args.frames, args.until_time, args.wrap, args.pace)
            for k, (i, agent, link) in enumerate(jobs)
        }
    failed = False
    totals = {"links": 0, "messages": 0, "bytes": 0, "different": 0}
    cpu_per_message = [[] for _ in args.agents]
    for link in links:
        runs = [futures[(i, link)].result() for i in range(len(args.agents))]
        line = [f"{link}: number {runs[0]['number']} {runs[0]['team']} type {runs[0]['type']}"]
        for i, run in enumerate(runs):
            cpu = 1e6 * run["cpu_seconds"] / max(1, run["sent"])
            line.append(f"run {i + 1}: status {run['status']}, {run['sent']} of {run['messages']} messages, "
                        f"{cpu:.1f} us CPU a message")
            cpu_per_message[i].append(cpu)
            if run["status"] != 0 or run["sent"] != run["messages"]:
                failed = True
        if args.against_recording:
            for i, run in enumerate(runs):
                answers = frames(open(os.path.join(args.out, str(i + 1), link, "answers"), "rb").read())
                recorded = run["recorded_answers"][:len(answers)]
                same = sum(1 for a, b in zip(answers, recorded) if a == b)
                line.append(f"run {i + 1}: {same} of {len(recorded)} answers as recorded")
        if len(runs) == 2:
            first = contents(os.path.join(args.out, "1", link), runs[0]["port"])
            difference = first_difference(first, contents(os.path.join(args.out, "2", link), runs[1]["port"]))
            compared = sum(len(data) for data in first.values())
            line.append(f"identical: {len(first)} files, {compared} bytes" if difference is None else
                        "DIFFERENT: " + difference)
            failed = failed or difference is not None
            totals["links"] += 1
            totals["messages"] += runs[0]["sent"]
            totals["bytes"] += compared
            totals["different"] += difference is not None
        print("; ".join(line), flush=True)
    for i, values in enumerate(cpu_per_message):
        values.sort()
        print(f"run {i + 1}: CPU per message over {len(values)} links: median "
              f"{values[len(values) // 2]:.1f} us, worst {values[-1]:.1f} us", flush=True)
    if len(args.agents) == 2:
        print(f"compared {totals['links']} links, {totals['messages']} server messages, {totals['bytes']} bytes "
              f"of each run; {totals['different']} links differ", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
