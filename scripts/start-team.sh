#!/usr/bin/env bash
# Starts the eleven players of a team: scripts/start-team.sh [HOST] [TEAM]
#
# HOST and TEAM default to the configured ones (Configs/Agent.conf); PORT, when set, is the
# server's player port. Each player runs the shipped agent from the repository root with its
# uniform number and the robot type that scripts/team-types.txt gives it; its output goes to
# Logs/<TEAM>-<number>.out and its PID into Logs/<TEAM>.pids, which scripts/kill-team.sh reads.
# The server puts the team that joins first on the left: a team plays on the right by starting
# once the other team's robots are on the field.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
cd "$root" || exit 1
agent=${AGENT:-$root/build/default/agent}
table=$root/scripts/team-types.txt
host=${1:-}
team=${2:-$(awk -F'=' '/^[[:space:]]*TeamName[[:space:]]*=/ { split($2, v, " "); print v[1]; exit }' Configs/Agent.conf)}

[ -x "$agent" ] || { echo "start-team.sh: $agent is not built (cmake --workflow --preset default)" >&2; exit 1; }
[[ "$team" =~ ^[A-Za-z0-9_-]+$ ]] || { echo "start-team.sh: '$team' is not a team name (letters, digits, _ and -)" >&2; exit 1; }
pids=Logs/$team.pids
if [ -f "$pids" ]; then
    while read -r pid number; do
        if kill -0 "$pid" 2>/dev/null; then
            echo "start-team.sh: team $team is running (player $number, PID $pid); stop it with scripts/kill-team.sh $team" >&2
            exit 1
        fi
    done < "$pids"
fi
mkdir -p Logs
: > "$pids"

options=(--team "$team")
[ -z "$host" ] || options+=(--host "$host")
[ -z "${PORT:-}" ] || options+=(--player-port "$PORT")

started=0
while read -r number type; do
    case "$number" in ''|'#'*) continue ;; esac
    nohup "$agent" "${options[@]}" --number "$number" --type "$type" > "Logs/$team-$number.out" 2>&1 < /dev/null &
    echo "$! $number" >> "$pids"
    started=$((started + 1))
    # Two robots joining in the same server frame hang the server for good ("Agents
    # connecting/disconnecting in same frame" in its log); seen with 0.1 s between players.
    sleep 0.5
done < "$table"
echo "started $started players of $team (PIDs in $pids)"
