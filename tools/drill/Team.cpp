/*
 * Runs one player's decision inside the drill's session and starts the other ten as separate agent
 * processes. The type table is read first, join then starts the processes and waits for all the
 * robots, and from there step or run keeps the own player deciding. The queries compare what the
 * session's field shows with the configured formation, or ask whether the started processes still
 * run.
 */
#include "drill/Team.h"

#include "drill/Measure.h"

#include "Agent/StartValues.h"
#include "Utilities/Config.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace drill {

namespace {

constexpr int joinGapCycles = 25;     // half a second between two players joining
constexpr double joinSeconds = 30.0;  // for all eleven to show in the scene
constexpr int firstNumber = 1;

}  // namespace

std::array<int, 12> teamTypes(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw DrillError("cannot read " + path);
    // Index 0 is never filled, so that uniform numbers index directly; -1 marks a number the file
    // has not given, which the check at the end relies on.
    std::array<int, 12> types;
    types.fill(-1);
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find gives npos and substr keeps the whole line. Blank lines and comment
        // lines then fail the number extraction and are skipped; if a number appears twice, the
        // later line wins.
        std::istringstream words(line.substr(0, line.find('#')));
        int number = 0;
        int type = 0;
        if (words >> number >> type && number >= firstNumber && number <= Team::size)
            types[number] = type;
    }
    for (int number = firstNumber; number <= Team::size; ++number)
        if (types[number] < 0)
            throw DrillError(path + " gives no robot type for player " + std::to_string(number));
    return types;
}

Team::Team(Session& session) : session(session) {}

int Team::step() {
    const int before = own.beamCount;
    session.step([&](OurPlayer&) { own.decision(); });
    // The cycle's own beam adds one to the count in the beaming modes, each separate beam one more.
    const bool beaming = own.modestate == MS_BEFORE_KICK_OFF || own.modestate == MS_WE_SCORED ||
                         own.modestate == MS_THEY_SCORED;
    // With 4 beams before and 6 after in a beaming mode, 6 - 4 - 1 = 1 separate beam. The mode is
    // read after the decision has run, and the clamp keeps a cycle without a beam from giving -1.
    return std::max(0, own.beamCount - before - (beaming ? 1 : 0));
}

void Team::run(int cycles) {
    for (int i = 0; i < cycles; ++i)
        step();
}

void Team::join() {
    // The decision's separate beams wait for the server's answer without a (syn), and the places
    // are the left team's.
    if (session.options().sync || session.options().side != SIDE_LEFT)
        throw DrillError("a whole team plays on the left of a real-time server");
    const std::array<int, 12> types = teamTypes();
    // Checked before the first process starts, so a mismatch leaves no agents behind.
    if (types[session.playerNumber()] != config["Agent"]["Public"]["Type"].asInt())
        throw DrillError("the team table gives the drill's player another robot type than Agent.conf");
    const std::string team = readTeamName();
    for (int number = firstNumber; number <= size; ++number) {
        if (number == session.playerNumber())
            continue;
        pids[number] = session.startAgent(team, number, types[number]);
        run(joinGapCycles);
    }
    // One deadline shared by all the players, not a fresh 30 s for each.
    const double until = session.elapsedSeconds() + joinSeconds;
    for (int number = firstNumber; number <= size; ++number) {
        while (!session.field().torso(SIDE_LEFT, number)) {
            if (session.elapsedSeconds() > until)
                throw DrillError("player " + std::to_string(number) + " did not appear in the scene");
            step();
        }
    }
}

Team::Offset Team::offFormation(int number) const {
    const std::optional<TorsoPose> torso = session.field().torso(SIDE_LEFT, number);
    if (!torso)
        throw DrillError("the scene no longer shows player " + std::to_string(number));
    const ConfigValue& place = config["Formation"]["Beam"]["p" + std::to_string(number)];
    const Pose target{place[0].asFloat(), place[1].asFloat(), place[2].asFloat()};
    const Pose truth{torso->x, torso->y, torso->heading};
    return {positionError(target, truth), headingError(target, truth)};
}

int Team::fallen() const {
    int lying = 0;
    for (int number = firstNumber; number <= size; ++number) {
        const std::optional<TorsoPose> torso = session.field().torso(SIDE_LEFT, number);
        // Qualified because the member function of the same name hides the free one. Players
        // missing from the scene are not counted as lying.
        if (torso && drill::fallen(*torso))
            ++lying;
    }
    return lying;
}

int Team::ended() {
    int gone = 0;
    for (int number = firstNumber; number <= size; ++number)
        if (pids[number] > 0 && !session.processes().running(pids[number]))
            ++gone;
    return gone;
}

}  // namespace drill
