#!/usr/bin/env bash
# Stops the players that scripts/start-team.sh started: scripts/kill-team.sh [TEAM]
#
# With TEAM, the PIDs in Logs/<TEAM>.pids; without, those of every team started from this
# repository. A PID is signalled only while it still names a process of the agent executable,
# so a PID the system has since given to another program is left alone. SIGTERM first (a player
# finishes its cycle, writes its log's closing line and exits 0), SIGKILL after 3 s for any still
# running.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
cd "$root" || exit 1
agent=${AGENT:-$root/build/default/agent}

if [ $# -ge 1 ]; then
    files=("Logs/$1.pids")
    [ -f "${files[0]}" ] || { echo "kill-team.sh: no ${files[0]}: team $1 was not started from here" >&2; exit 1; }
else
    shopt -s nullglob
    files=(Logs/*.pids)
    [ ${#files[@]} -gt 0 ] || { echo "kill-team.sh: no team was started from here"; exit 0; }
fi

ours() { [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$(readlink -f "$agent")" ]; }

targets=()
for file in "${files[@]}"; do
    while read -r pid number; do
        [[ "$pid" =~ ^[0-9]+$ ]] || continue
        if ours "$pid"; then
            kill -TERM "$pid" 2>/dev/null && targets+=("$pid")
        fi
    done < "$file"
done
for i in $(seq 1 30); do
    left=()
    for pid in "${targets[@]}"; do ours "$pid" && left+=("$pid"); done
    [ ${#left[@]} -eq 0 ] && break
    sleep 0.1
done
for pid in "${targets[@]}"; do
    ours "$pid" && kill -KILL "$pid" 2>/dev/null
done
rm -f "${files[@]}"
echo "stopped ${#targets[@]} players"
