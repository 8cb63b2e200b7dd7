/*
 * Works out a player's cost from two texts: the process's line in /proc, whose user and system
 * ticks are summed and divided by the system's tick rate, and the player's log, whose last report
 * yields three numbers. cpuSecondsOf() fetches the line and leaves the parsing to cpuTicksOf().
 * What is missing or malformed gives an empty result, not a zero that would pass for a
 * measurement.
 */
#include "drill/PlayerCost.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <unistd.h>

namespace drill {

namespace {

constexpr int utimeField = 14;  // of /proc/<pid>/stat, counting from 1; stime follows
constexpr int stateField = 3;   // the first field after the command name

// The number that follows key in text.
template <typename Number>
std::optional<Number> numberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(at + key.size());
    Number value{};
    // from_chars skips no blanks, so the key has to reach right up to the number; a comma or unit
    // after it is left unread.
    const auto [last, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || last == rest.data())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<long> cpuTicksOf(std::string_view stat) {
    // The last parenthesis ends the name even if the name holds one: in "42 (a) b) S 1" the fields
    // start at S.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string_view::npos)
        return std::nullopt;
    const std::string_view fields = stat.substr(nameEnd + 1);
    constexpr std::string_view blanks = " \n";
    long ticks = 0;
    std::size_t at = 0;
    for (int field = stateField; field <= utimeField + 1; ++field) {
        at = fields.find_first_not_of(blanks, at);
        if (at == std::string_view::npos)
            return std::nullopt;
        const std::size_t end = std::min(fields.find_first_of(blanks, at), fields.size());
        // Earlier fields are only stepped over, as the state is a letter and not a number.
        if (field >= utimeField) {
            const std::string_view word = fields.substr(at, end - at);
            long value = 0;
            const auto [last, error] = std::from_chars(word.data(), word.data() + word.size(), value);
            // The whole word must be a number: "12x" is refused, though from_chars alone would
            // accept its 12.
            if (error != std::errc() || last != word.data() + word.size() || value < 0)
                return std::nullopt;
            ticks += value;
        }
        at = end;
    }
    return ticks;
}

std::optional<double> cpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return std::nullopt;
    const std::optional<long> ticks = cpuTicksOf(stat);
    // At 100 ticks per second, 250 ticks make 2.5 s.
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (!ticks || perSecond <= 0)
        return std::nullopt;
    return static_cast<double>(*ticks) / static_cast<double>(perSecond);
}

std::optional<ThinkCycle> thinkCycleOf(std::string_view log) {
    constexpr std::string_view key = "think cycle: ";
    const std::size_t at = log.rfind(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    // Without a closing newline, find gives npos and the count still reaches past the end, so
    // substr takes the rest of the log.
    const std::string_view line = log.substr(at, log.find('\n', at) - at);
    const std::optional<long> cycles = numberAfter<long>(line, key);
    const std::optional<double> mean = numberAfter<double>(line, "mean ");
    const std::optional<double> longest = numberAfter<double>(line, "longest ");
    if (!cycles || !mean || !longest)
        return std::nullopt;
    return ThinkCycle{*cycles, *mean, *longest};
}

}  // namespace drill
