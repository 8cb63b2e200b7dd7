#include "drill/Drills.h"
#include "drill/Team.h"
#include "drill/Trainer.h"

#include "Utilities/Config.h"

#include <algorithm>
#include <string>

namespace drill {

namespace {

constexpr double positionLimit = 0.1;  // m, every player off its formation place
constexpr double headingLimit = 5.0;   // degrees
constexpr int backWithinCycles = 20;   // server cycles after a goal
constexpr int watchCycles = 60;        // server cycles a goal is followed
constexpr int beforeKickOffCycles = 100;
constexpr int modeCycles = 25;
// Where the trainer puts every player before a goal: off its place and turned.
constexpr float scatterX = 1.5f;         // m
constexpr float scatterY = -1.0f;        // m
constexpr float scatterHeading = 60.0f;  // degrees
constexpr float placeHeight = 0.4f;      // m

// The worst player's distance from its formation place and turn against its facing there.
struct Spread {
    double position = 0;  // m
    double heading = 0;   // degrees
    bool within() const { return position <= positionLimit && heading <= headingLimit; }
};

Spread spread(const Team& team) {
    Spread worst;
    for (int number = 1; number <= Team::size; ++number) {
        const Team::Offset off = team.offFormation(number);
        worst.position = std::max(worst.position, off.position);
        worst.heading = std::max(worst.heading, off.heading);
    }
    return worst;
}

struct GoalResult {
    int backCycles = -1;    // server cycles until the whole team stood at its places; -1: not seen
    int placedCycles = -1;  // the same for the positions alone (the server's beam noise turns)
    int separateBeams = 0;  // sent by the drill's player
    Spread last;            // at the end of the watch
};

// The trainer scatters the team, then calls the goal, which the team is followed through.
GoalResult goal(Session& session, Team& team, const char* playMode) {
    for (int number = 1; number <= Team::size; ++number) {
        const ConfigValue& place = config["Formation"]["Beam"]["p" + std::to_string(number)];
        session.send(trainer::moveAgent(SIDE_LEFT, number, place[0].asFloat() + scatterX,
                                        place[1].asFloat() + scatterY, placeHeight, scatterHeading));
    }
    team.run(modeCycles);
    GoalResult result;
    session.send(trainer::playMode(playMode));
    int cycles = 0;
    while (cycles < watchCycles) {
        const int beams = team.step();
        result.separateBeams += beams;
        cycles += 1 + beams;
        result.last = spread(team);
        if (result.backCycles < 0 && result.last.within())
            result.backCycles = cycles;
        if (result.placedCycles < 0 && result.last.position <= positionLimit)
            result.placedCycles = cycles;
    }
    return result;
}

void add(Figures& figures, const std::string& prefix, const GoalResult& goal) {
    figures.add(prefix + "_back_cycles", goal.backCycles);
    figures.add(prefix + "_placed_cycles", goal.placedCycles);
    figures.add(prefix + "_separate_beams", goal.separateBeams);
    figures.add(prefix + "_pos_worst_m", goal.last.position);
    figures.add(prefix + "_heading_worst_deg", goal.last.heading);
}

}  // namespace

// A whole team of ours before kick-off: every player at its formation place. Then, after the own
// kick-off has cleared the beam count, the trainer scatters the team and calls a goal for us, and
// after the own kick-in one for them. Limits: before kick-off every player within 0.1 m and 5
// degrees of its place; after each goal the same within 20 cycles; no player ends.
bool kickOffDrill(Session& session, Figures& figures) {
    session.open();
    Team team(session);
    team.join();
    team.run(beforeKickOffCycles);
    const Spread before = spread(team);

    session.send(trainer::playMode("KickOff_Left"));
    team.run(modeCycles);
    session.send(trainer::playMode("PlayOn"));
    team.run(modeCycles);
    const GoalResult ours = goal(session, team, "Goal_Left");

    session.send(trainer::playMode("KickIn_Left"));
    team.run(modeCycles);
    const GoalResult theirs = goal(session, team, "Goal_Right");

    const int ended = team.ended();
    figures.add("bko_pos_worst_m", before.position);
    figures.add("bko_heading_worst_deg", before.heading);
    add(figures, "our_goal", ours);
    add(figures, "their_goal", theirs);
    figures.add("ended", ended);
    const auto inTime = [](const GoalResult& g) {
        return g.backCycles >= 0 && g.backCycles <= backWithinCycles;
    };
    return before.within() && inTime(ours) && inTime(theirs) && ended == 0;
}

}  // namespace drill
