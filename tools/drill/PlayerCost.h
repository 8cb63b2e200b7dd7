#pragma once

#include <optional>
#include <string_view>
#include <sys/types.h>

namespace drill {

// What a running player costs: its CPU time from the system, and the think cycle's own timer
// from the line the player logs when its link closes.

// User plus system time, in clock ticks, from the text of /proc/<pid>/stat
// ("4242 (agent) S 1 ... utime stime ..."): its 14th and 15th fields, counted after the command
// name in parentheses, which may itself hold blanks and parentheses.
std::optional<long> cpuTicksOf(std::string_view stat);
// The same read from /proc/<pid>/stat, in seconds; nothing when it cannot be read.
std::optional<double> cpuSecondsOf(pid_t pid);

struct ThinkCycle {
    long cycles = 0;
    double meanMicroseconds = 0;
    double longestMicroseconds = 0;
};
// The last "think cycle: N cycles, mean M us, longest L us" line of a player's log.
std::optional<ThinkCycle> thinkCycleOf(std::string_view log);

}  // namespace drill
