// The searches that found the turns of the backward and the sideways steering walks (RotZ of
// Configs/omniBackWalk.conf and Configs/omniSideWalk.conf). Each candidate is written into the
// running player's configuration, which the walks read every cycle, and scored on a few walks on
// the real server; run them in sync mode. The straight gaits' files, which carry most of both
// walks, are not varied.
#include "drill/Drills.h"
#include "drill/GaitSearch.h"
#include "drill/SteeringSearch.h"
#include "drill/WalkTrial.h"

#include "Utilities/Config.h"

#include <array>
#include <iostream>
#include <span>

namespace drill {

namespace {

constexpr unsigned searchSeed = 17;
constexpr int searchEvaluations = 40;
constexpr int finalists = 4;      // the best candidates of the search, scored again
constexpr int confirmations = 3;  // times each
constexpr int runsPerTrial = 2;   // the simulation is noisy

// A walk's score: its time, and as many seconds again for each metre it stopped off the target
// and for a fall.
constexpr double secondsPerMetreOff = 10.0;
constexpr double secondsPerFall = 60.0;

constexpr Pose start{-4.0f, 0.0f, 0.0f};
constexpr double maxRotationDeg = 8.0;  // per phase

double meanScore(Session& session, std::span<const WalkTrial> trials) {
    double sum = 0.0;
    int count = 0;
    for (int run = 0; run < runsPerTrial; ++run) {
        for (const WalkTrial& trial : trials) {
            const TrialResult r = runWalkTrial(session, trial);
            sum += r.seconds + secondsPerMetreOff * r.errorM + (r.fell ? secondsPerFall : 0.0);
            ++count;
        }
    }
    return sum / count;
}

// The turn of a turning step, phase by phase: one increment in the first and the last phase and
// another in the two middle ones, each of the sign that turns the walk the right way.
SearchSpace turnSpace(const char* name, const char* file, const char* group, double sign) {
    const double low = sign > 0 ? 0.0 : -maxRotationDeg;
    const double high = sign > 0 ? maxRotationDeg : 0.0;
    return {name,
            file,
            group,
            {{"rotz_outer_deg", "RotZ", {{0, 1}, {3, 1}}, low, high},
             {"rotz_inner_deg", "RotZ", {{1, 1}, {2, 1}}, low, high}},
            {}};
}

// The walk's own swing and lift stay the straight gait's: the first phase of every unwinding step
// takes them, and any difference there would move one foot against the other at every pair of
// steps, until the robot falls.
struct Straight {
    const char* file;
    const char* group;
    const char* swingKey;
};
void keepStraightProfiles(const SearchSpace& space, const Straight& straightGait) {
    ConfigGroup& steering = config[space.file][space.group];
    const char* swingKey = straightGait.swingKey;
    const ConfigGroup& straight = config[straightGait.file][straightGait.group];
    steering.add(swingKey, straight[swingKey].asString());
    steering.add("Zankle", straight["Zankle"].asString());
}

bool searchTurn(Session& session, Figures& figures, const SearchSpace& space, const Straight& straight,
                std::span<const WalkTrial> trials) {
    // The player reads the configuration when it is built.
    session.open(start);
    keepStraightProfiles(space, straight);
    const GlobalSearchResult result =
        searchGlobally(space, searchSeed, searchEvaluations, finalists, confirmations,
                       [&] { return meanScore(session, trials); });
    figures.add("seed", static_cast<int>(searchSeed));
    figures.add("evaluations", result.evaluations);
    for (std::size_t i = 0; i < result.best.size(); ++i)
        figures.add(space.dimensions[i].name, result.best[i]);
    figures.add("score", result.score);
    figures.add("search_score", result.searchScore);
    // Ready for the gait file.
    std::cerr << space.file << ": RotZ = " << config[space.file][space.group]["RotZ"].asString() << "\n";
    return true;
}

}  // namespace

// Negative rotations turn the back towards the target. Scored on walks from the middle of the own
// half to 3 m straight behind and to 2.6 m behind and 1.5 m to each side.
bool searchOmniBackDrill(Session& session, Figures& figures) {
    const std::array<WalkTrial, 3> trials = {{
        {SteeringWalk::backward, start, -7.0f, 0.0f},
        {SteeringWalk::backward, start, -6.6f, 1.5f},
        {SteeringWalk::backward, start, -6.6f, -1.5f},
    }};
    return searchTurn(session, figures, turnSpace("omniback", "omniBackWalk", "omnibackwalk", -1.0),
                      {"backWalk", "backwalk", "Xankle"}, trials);
}

// Positive rotations bring the target abeam. Scored on walks from the middle of the own half to
// 3 m to the left, 3 m to the right and to 2.8 m to the right and 1 m ahead.
bool searchOmniSideDrill(Session& session, Figures& figures) {
    const std::array<WalkTrial, 3> trials = {{
        {SteeringWalk::sideways, start, -4.0f, 3.0f},
        {SteeringWalk::sideways, start, -4.0f, -3.0f},
        {SteeringWalk::sideways, start, -3.0f, -2.8f},
    }};
    return searchTurn(session, figures, turnSpace("omniside", "omniSideWalk", "omnisidewalk", 1.0),
                      {"sideWalk", "sidewalk", "Yankle"}, trials);
}

}  // namespace drill
