// The searches that found the rotation of the backward and the sideways steering walks
// (Configs/omniBackWalk.conf, Configs/omniSideWalk.conf). Each candidate is written into the
// running player's configuration, which the walks read every cycle, and scored on a few walks on
// the real server; run them in sync mode. The straight gaits' files, which carry most of both
// walks, are not varied.
#include "drill/Drills.h"
#include "drill/GaitSearch.h"
#include "drill/Trainer.h"
#include "drill/WalkTrial.h"

#include "Utilities/Config.h"

#include <array>
#include <sstream>
#include <string>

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
constexpr int phases = 4;

double trialScore(const TrialResult& r) {
    return r.seconds + secondsPerMetreOff * r.errorM + (r.fell ? secondsPerFall : 0.0);
}

double meanScore(Session& session, std::span<const WalkTrial> trials) {
    double sum = 0.0;
    int count = 0;
    for (int run = 0; run < runsPerTrial; ++run) {
        for (const WalkTrial& trial : trials) {
            sum += trialScore(runWalkTrial(session, trial));
            ++count;
        }
    }
    return sum / count;
}

std::string list(const std::array<double, phases>& values) {
    std::ostringstream text;
    for (int i = 0; i < phases; ++i)
        text << (i > 0 ? " " : "") << values[i];
    return text.str();
}

std::array<double, phases> entries(const ConfigValue& value) {
    std::array<double, phases> v{};
    for (int i = 0; i < phases; ++i)
        v[i] = value[i].asFloat();
    return v;
}

void report(Figures& figures, std::span<const SearchParameter> parameters, const SearchResult& result) {
    figures.add("seed", static_cast<int>(searchSeed));
    figures.add("evaluations", result.evaluations);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        figures.add(parameters[i].name, result.best[i]);
    figures.add("score", result.score);
    figures.add("search_score", result.searchScore);
}

}  // namespace

// The rotation of a turning step, phase by phase: the same increment in the first and the last
// phase and another in the two middle ones. The walks' own swing and lift profiles stay the
// straight gaits' ones: the first phase of every unwinding step takes them, and any difference
// there would move one foot against the other at every pair of steps, until the robot falls.
std::array<double, phases> rotation(const std::vector<double>& x) { return {x[0], x[1], x[1], x[0]}; }

// Scored on walks from the middle of the own half to 3 m straight behind and to 2.6 m behind and
// 1.5 m to each side.
bool omniBackSearchDrill(Session& session, Figures& figures) {
    session.open(start);
    ConfigGroup& straight = config["backWalk"]["backwalk"];
    ConfigGroup& steering = config["omniBackWalk"]["omnibackwalk"];
    steering.add("Xankle", list(entries(straight["Xankle"])));
    steering.add("Zankle", list(entries(straight["Zankle"])));
    // Negative: the leg away from the target's side turns the back towards it.
    const std::array<SearchParameter, 2> parameters = {{
        {"rotz_outer_deg", -8.0, 0.0, steering["RotZ"][0].asFloat()},
        {"rotz_inner_deg", -8.0, 0.0, steering["RotZ"][1].asFloat()},
    }};
    const std::array<WalkTrial, 3> trials = {{
        {SteeringWalk::backward, start, -7.0f, 0.0f},
        {SteeringWalk::backward, start, -6.6f, 1.5f},
        {SteeringWalk::backward, start, -6.6f, -1.5f},
    }};
    const SearchResult result = searchBox(parameters, searchSeed, searchEvaluations, finalists, confirmations,
                                          [&](const std::vector<double>& x) {
                                              steering.add("RotZ", list(rotation(x)));
                                              return meanScore(session, trials);
                                          });
    report(figures, parameters, result);
    return true;
}

// Scored on walks from the middle of the own half to 3 m to the left, 3 m to the right and to
// 2.8 m to the right and 1 m ahead.
bool omniSideSearchDrill(Session& session, Figures& figures) {
    session.open(start);
    ConfigGroup& straight = config["sideWalk"]["sidewalk"];
    ConfigGroup& steering = config["omniSideWalk"]["omnisidewalk"];
    steering.add("Yankle", list(entries(straight["Yankle"])));
    steering.add("Zankle", list(entries(straight["Zankle"])));
    // Positive: the turning leg brings the target abeam.
    const std::array<SearchParameter, 2> parameters = {{
        {"rotz_outer_deg", 0.0, 8.0, steering["RotZ"][0].asFloat()},
        {"rotz_inner_deg", 0.0, 8.0, steering["RotZ"][1].asFloat()},
    }};
    const std::array<WalkTrial, 3> trials = {{
        {SteeringWalk::sideways, start, -4.0f, 3.0f},
        {SteeringWalk::sideways, start, -4.0f, -3.0f},
        {SteeringWalk::sideways, start, -3.0f, -2.8f},
    }};
    const SearchResult result = searchBox(parameters, searchSeed, searchEvaluations, finalists, confirmations,
                                          [&](const std::vector<double>& x) {
                                              steering.add("RotZ", list(rotation(x)));
                                              return meanScore(session, trials);
                                          });
    report(figures, parameters, result);
    return true;
}

}  // namespace drill
