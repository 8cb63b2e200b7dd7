#!/usr/bin/env bash
# Kicks off the game on a running server: scripts/kick-off.sh [Left|Right] [HOST]
#
# A game of teams started with scripts/start-team.sh stays in BeforeKickOff until someone kicks
# off. This sends the trainer command (kickOff Left) (or Right) to the server's monitor port
# (MONITOR_PORT, default 3200; HOST default 127.0.0.1), framed as that port wants: a 4-byte
# big-endian length, then the text. It then follows the monitor stream for up to 3 s and exits 0
# once the stream shows the kick-off, 1 when it could not connect or saw no kick-off, 2 for a
# malformed command line.
set -u
side=${1:-Left}
host=${2:-127.0.0.1}
port=${MONITOR_PORT:-3200}
case "$side" in
    Left) mode=1 ;;   # the index of KickOff_Left in the server's play-mode list
    Right) mode=2 ;;  # KickOff_Right
    *) echo "usage: scripts/kick-off.sh [Left|Right] [HOST]   (MONITOR_PORT=3200)" >&2; exit 2 ;;
esac
if ! { exec 3<>"/dev/tcp/$host/$port"; } 2>/dev/null; then
    echo "kick-off.sh: cannot connect to the monitor port $host:$port (is the server running? MONITOR_PORT)" >&2
    exit 1
fi
text="(kickOff $side)"
length=${#text}
printf -v header '\\x%02x\\x%02x\\x%02x\\x%02x' \
    $((length >> 24 & 255)) $((length >> 16 & 255)) $((length >> 8 & 255)) $((length & 255))
# shellcheck disable=SC2059  # the header's escapes are meant for printf
printf "$header%s" "$text" >&3
# Each message's header begins with a zero byte, which ends the one before it for grep -z; the
# monitor sends a message every 40 ms.
if timeout 3 grep -a -z -q "(play_mode $mode)" <&3; then
    echo "kicked off: KickOff_$side"
    exit 0
fi
echo "kick-off.sh: sent $text to $host:$port, but the monitor showed no KickOff_$side within 3 s" >&2
exit 1
