#!/usr/bin/env bash
# Runs one drill on a private simulation server: scripts/drill.sh <name> [drill options]
#
# The server comes from $SIM_DIR (default: ../shared/sim beside the repository) and is started
# with its start.sh on the ports given (--agent-port/--monitor-port among the options, or
# SIM_AGENT_PORT/SIM_MONITOR_PORT) or on free ones, in its own SIM_RUN_DIR (default: a new folder
# under /tmp); --sync starts it in sync mode without its real-time timer. The server is stopped by
# its PID when the drill ends, fails or is interrupted. The exit status is the drill's (0: its
# limits held; 1: broken; 2: usage; 3: could not run; 4: out of time or interrupted), or 3 when
# the server cannot be started.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
sim=${SIM_DIR:-$root/../shared/sim}
drill=${DRILL:-$root/build/default/drill}

if [ $# -lt 1 ]; then
    echo "usage: scripts/drill.sh <name> [--agent-port P] [--monitor-port M] [--sync] [--side left|right]" >&2
    exit 2
fi
[ -x "$sim/start.sh" ] && [ -x "$sim/stop.sh" ] || {
    echo "drill.sh: no server scripts in $sim (set SIM_DIR to the folder of start.sh and stop.sh)" >&2
    exit 3
}
[ -x "$drill" ] || { echo "drill.sh: $drill is not built (cmake --workflow --preset default)" >&2; exit 3; }

agent_port=${SIM_AGENT_PORT:-}
monitor_port=${SIM_MONITOR_PORT:-}
sync=0
args=("$1")
shift
while [ $# -gt 0 ]; do
    case "$1" in
        --agent-port) agent_port=${2:-}; shift 2 ;;
        --monitor-port) monitor_port=${2:-}; shift 2 ;;
        --sync) sync=1; args+=("$1"); shift ;;
        *) args+=("$1"); shift ;;
    esac
done

# The match kicks off by the server's own settings.
if [ "${args[0]}" = match ]; then
    export SIM_AUTO_KICKOFF=${SIM_AUTO_KICKOFF:-1}
fi

own_run_dir=0
if [ -z "${SIM_RUN_DIR:-}" ]; then
    SIM_RUN_DIR=$(mktemp -d /tmp/drill-sim.XXXXXX)
    own_run_dir=1
fi
run_dir=$SIM_RUN_DIR
export SIM_RUN_DIR=$run_dir
if [ "$sync" = 1 ]; then
    export SIM_SYNC=1 SIM_REALTIME=0
fi

server_started=0
drill_pid=
stop_all() {
    if [ -n "$drill_pid" ] && kill -0 "$drill_pid" 2>/dev/null; then
        kill -TERM "$drill_pid" 2>/dev/null
        wait "$drill_pid" 2>/dev/null
    fi
    if [ "$server_started" = 1 ]; then
        "$sim/stop.sh" >/dev/null
        server_started=0
    fi
}
trap stop_all EXIT
trap 'stop_all; exit 4' INT TERM

# Free ports are picked at random; a taken one makes start.sh refuse, and another pair is tried.
for attempt in 1 2 3 4 5; do
    a=${agent_port:-$((20000 + RANDOM % 20000))}
    m=${monitor_port:-$((a + 100))}
    if out=$(SIM_AGENT_PORT=$a SIM_MONITOR_PORT=$m "$sim/start.sh" 2>&1); then
        server_started=1
        break
    fi
    if [ -n "$agent_port" ] || [ "$attempt" = 5 ]; then
        echo "drill.sh: the server did not start:" >&2
        echo "$out" >&2
        exit 3
    fi
done
args+=(--agent-port "$a" --monitor-port "$m")

"$drill" "${args[@]}" &
drill_pid=$!
wait "$drill_pid"
status=$?
drill_pid=
stop_all
if [ "$status" != 0 ]; then
    echo "drill.sh: ${args[0]} ended with status $status; server log: $run_dir/server.log" >&2
elif [ "$own_run_dir" = 1 ]; then
    rm -rf "$run_dir"
fi
exit "$status"
