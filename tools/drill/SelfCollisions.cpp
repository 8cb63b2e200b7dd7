/*
 * Scans a server log once, line by line, and folds each robot's collision lines into episodes. A
 * line that carries the tag at its very start is parsed into a time, side, number and parts; it
 * then either extends that robot's latest episode or opens a new one. Lines of different robots
 * may interleave, since each robot's latest episode is tracked separately.
 */
#include "drill/SelfCollisions.h"

#include "WorldModel/SExpression.h"

#include <map>
#include <optional>
#include <utility>

namespace drill {

namespace {

constexpr std::string_view collisionTag = "ANALYSECOLLISIONS: Collision";
constexpr int leftTeam = 1;
constexpr int rightTeam = 2;

// The parts are a view into the log text, so a Line must not outlive it.
struct Line {
    float time = 0.0f;
    TeamSide side = SIDE_LEFT;
    int number = 0;
    std::string_view parts;
};

// The next blank-separated word of text from pos on; pos moves past it.
std::string_view word(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ')
        ++pos;
    return text.substr(start, pos - start);
}

// "GTime T Team S Pl N parts..." after the tag.
std::optional<Line> readLine(std::string_view rest) {
    std::size_t pos = 0;
    Line line;
    int team = 0;
    // Each call of word moves pos, and || runs left to right, so the label is consumed before its
    // value. A line that ends early yields an empty word, which matches no label.
    if (word(rest, pos) != "GTime" || !sexpr::readFloat(word(rest, pos), line.time))
        return std::nullopt;
    if (word(rest, pos) != "Team" || !sexpr::readInt(word(rest, pos), team))
        return std::nullopt;
    if (word(rest, pos) != "Pl" || !sexpr::readInt(word(rest, pos), line.number) || line.number < 1)
        return std::nullopt;
    if (team != leftTeam && team != rightTeam)
        return std::nullopt;
    line.side = team == leftTeam ? SIDE_LEFT : SIDE_RIGHT;
    while (pos < rest.size() && rest[pos] == ' ')
        ++pos;
    line.parts = rest.substr(pos);
    return line;
}

}  // namespace

std::vector<CollisionEpisode> selfCollisionEpisodes(std::string_view log) {
    std::vector<CollisionEpisode> episodes;
    // Holds indices, not pointers, because push_back may move the episodes.
    std::map<std::pair<int, int>, std::size_t> open;  // (side, number) -> its latest episode
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string_view::npos)
            end = log.size();
        std::string_view text = log.substr(start, end - start);
        start = end + 1;
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (!text.starts_with(collisionTag))
            continue;
        const std::optional<Line> line = readLine(text.substr(collisionTag.size()));
        if (!line)
            continue;
        const std::pair<int, int> robot{line->side, line->number};
        const auto latest = open.find(robot);
        if (latest != open.end()) {
            CollisionEpisode& episode = episodes[latest->second];
            // With the last line at 45.06, one at 45.14 extends the episode and one at 45.26 opens
            // another. A time earlier than the episode's end also opens a new one.
            if (line->time >= episode.end && line->time - episode.end <= episodeGap) {
                episode.end = line->time;
                ++episode.lines;
                continue;
            }
        }
        episodes.push_back(
            CollisionEpisode{line->side, line->number, line->time, line->time, 1, std::string(line->parts)});
        open[robot] = episodes.size() - 1;
    }
    return episodes;
}

}  // namespace drill
