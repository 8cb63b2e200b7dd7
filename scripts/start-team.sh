#!/usr/bin/env bash
# Starts the eleven players of a team: scripts/start-team.sh [HOST] [TEAM]
#
# HOST and TEAM default to the configured ones (Configs/Agent.conf); PORT, when set, is the
# server's player port. Each player runs the shipped agent from the repository root with its
# uniform number and the robot type that scripts/team-types.txt gives it; its output goes to
# Logs/<TEAM>-<number>.out and its PID into Logs/<TEAM>.pids, which scripts/kill-team.sh reads.
# The server puts the team that joins first on the left: a team plays on the right by starting
# once the other team's robots are on the field.
#
# It then waits until each player has either connected to the server and is still playing
# SETTLE_S seconds after its start (past the 2 s in which the server may refuse it), or has ended,
# and exits 0 only when all of them play; otherwise it names each player that did not start and
# why (its exit status and the last line of its output) and exits 1. A player not connected
# CONNECT_S seconds after its start counts as not started; it is left running for kill-team.sh.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
cd "$root" || exit 1
agent=${AGENT:-$root/build/default/agent}
table=$root/scripts/team-types.txt
host=${1:-}
team=${2:-$(awk -F'=' '/^[[:space:]]*TeamName[[:space:]]*=/ { split($2, v, " "); print v[1]; exit }' Configs/Agent.conf)}
settle_s=2.5
connect_s=10

[ -x "$agent" ] || { echo "start-team.sh: $agent is not built (cmake --workflow --preset default)" >&2; exit 1; }
[[ "$team" =~ ^[A-Za-z0-9_-]+$ ]] || { echo "start-team.sh: '$team' is not a team name (letters, digits, _ and -)" >&2; exit 1; }
if [ -n "${PORT:-}" ] && ! { [[ "$PORT" =~ ^[0-9]+$ ]] && [ "$PORT" -ge 1 ] && [ "$PORT" -le 65535 ]; }; then
    echo "start-team.sh: PORT='$PORT' is not a port from 1 to 65535" >&2
    exit 1
fi
pids=Logs/$team.pids
if [ -f "$pids" ]; then
    while read -r pid number; do
        if kill -0 "$pid" 2>/dev/null; then
            echo "start-team.sh: team $team is running (player $number, PID $pid); stop it with scripts/kill-team.sh $team" >&2
            exit 1
        fi
    done < "$pids"
fi
if ! { mkdir -p Logs && : > "$pids"; } 2>/dev/null; then
    echo "start-team.sh: cannot write $root/Logs/ (the players' output, logs and PIDs go there); no player started" >&2
    exit 1
fi

options=(--team "$team")
[ -z "$host" ] || options+=(--host "$host")
[ -z "${PORT:-}" ] || options+=(--player-port "$PORT")

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Does the process hold an established TCP connection? (its sockets' inodes in the TCP tables,
# state 01)
connected() {
    local fd link inodes=()
    for fd in /proc/"$1"/fd/*; do
        link=$(readlink "$fd" 2>/dev/null) || continue
        [[ "$link" =~ ^socket:\[([0-9]+)\]$ ]] && inodes+=("${BASH_REMATCH[1]}")
    done
    [ ${#inodes[@]} -gt 0 ] || return 1
    awk -v list="${inodes[*]}" 'BEGIN { n = split(list, a, " "); for (i = 1; i <= n; i++) want[a[i]] = 1 }
        FNR > 1 && $4 == "01" && ($10 in want) { found = 1 } END { exit !found }' \
        /proc/"$1"/net/tcp /proc/"$1"/net/tcp6 2>/dev/null
}

# Why a player's output says it ended: a refused command line, or its last line.
last_words() {
    local out=Logs/$team-$1.out line
    line=$(grep -m 1 '^command line: ' "$out" 2>/dev/null) || line=$(grep -v '^[[:space:]]*$' "$out" 2>/dev/null | tail -n 1)
    echo "${line:-no output}"
}

numbers=()
declare -A pid_of started_at
while read -r number type; do
    case "$number" in ''|'#'*) continue ;; esac
    nohup "$agent" "${options[@]}" --number "$number" --type "$type" > "Logs/$team-$number.out" 2>&1 < /dev/null &
    pid_of[$number]=$!
    started_at[$number]=$(now_ms)
    echo "$! $number" >> "$pids"
    numbers+=("$number")
    # Two robots joining in the same server frame hang the server for good ("Agents
    # connecting/disconnecting in same frame" in its log); seen with 0.1 s between players.
    sleep 0.5
done < "$table"

settle_ms=$(awk -v s="$settle_s" 'BEGIN { print int(s * 1000) }')
declare -A outcome
failed=0
while true; do
    open=0
    for number in "${numbers[@]}"; do
        [ -z "${outcome[$number]:-}" ] || continue
        pid=${pid_of[$number]}
        age=$(($(now_ms) - ${started_at[$number]}))
        state=$(awk '{ print $3 }' /proc/"$pid"/stat 2>/dev/null)
        if [ -z "$state" ] || [ "$state" = Z ]; then
            wait "$pid"
            status=$?
            outcome[$number]=ended
            echo "start-team.sh: player $number did not start (exit status $status): $(last_words "$number")" >&2
            failed=$((failed + 1))
        elif connected "$pid"; then
            [ "$age" -ge "$settle_ms" ] && outcome[$number]=playing || open=$((open + 1))
        elif [ "$age" -ge $((connect_s * 1000)) ]; then
            outcome[$number]=unconnected
            echo "start-team.sh: player $number did not start: not connected ${connect_s} s after its start (PID $pid, left running): $(last_words "$number")" >&2
            failed=$((failed + 1))
        else
            open=$((open + 1))
        fi
    done
    [ "$open" -eq 0 ] && break
    sleep 0.1
done
playing=$((${#numbers[@]} - failed))
if [ "$failed" -gt 0 ]; then
    echo "start-team.sh: $playing of ${#numbers[@]} players of $team started; $failed did not (their output: Logs/$team-<number>.out)" >&2
    exit 1
fi
echo "started $playing players of $team (PIDs in $pids)"
