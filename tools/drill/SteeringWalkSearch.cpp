// The searches that found the backward and the sideways steering walks' own profiles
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
constexpr int runsPerTrial = 2;  // the simulation is noisy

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
}

}  // namespace

// The rotation per phase of the backward walk's turning steps (the same in all four phases) and
// the scale of its half step's and unwinding steps' swing, relative to the straight gait's swing.
// Scored on walks from the middle of the own half to 3 m straight behind and to 3 m behind and
// 1.5 m to each side.
bool omniBackSearchDrill(Session& session, Figures& figures) {
    session.open(start);
    ConfigGroup& straight = config["backWalk"]["backwalk"];
    ConfigGroup& steering = config["omniBackWalk"]["omnibackwalk"];
    const std::array<double, phases> swing = entries(straight["Xankle"]);
    const std::string lift = list(entries(straight["Zankle"]));
    const std::array<SearchParameter, 2> parameters = {{
        {"rotz_deg", 0.0, 8.0, steering["RotZ"][0].asFloat()},
        {"swing_scale", 0.5, 2.0, 1.0},
    }};
    const std::array<WalkTrial, 3> trials = {{
        {SteeringWalk::backward, start, -7.0f, 0.0f},
        {SteeringWalk::backward, start, -6.6f, 1.5f},
        {SteeringWalk::backward, start, -6.6f, -1.5f},
    }};
    const SearchResult result =
        searchBox(parameters, searchSeed, searchEvaluations, [&](const std::vector<double>& x) {
            std::array<double, phases> scaled = swing;
            for (double& s : scaled)
                s *= x[1];
            steering.add("RotZ", list({x[0], x[0], x[0], x[0]}));
            steering.add("Xankle", list(scaled));
            steering.add("Zankle", lift);
            return meanScore(session, trials);
        });
    report(figures, parameters, result);
    return true;
}

// The rotation per phase of the sideways walk's turning steps (the same in all four phases) and
// the sideways swing of the first phase of its unwinding steps. Scored on walks from the middle of
// the own half to 3 m to the left, 3 m to the right and to 2.8 m to the right and 1 m ahead.
bool omniSideSearchDrill(Session& session, Figures& figures) {
    session.open(start);
    ConfigGroup& straight = config["sideWalk"]["sidewalk"];
    ConfigGroup& steering = config["omniSideWalk"]["omnisidewalk"];
    const std::array<double, phases> swing = entries(straight["Yankle"]);
    const std::string lift = list(entries(straight["Zankle"]));
    const std::array<SearchParameter, 2> parameters = {{
        {"rotz_deg", -8.0, 0.0, -2.0},
        {"first_swing_mm", 0.0, 15.0, swing[0]},
    }};
    const std::array<WalkTrial, 3> trials = {{
        {SteeringWalk::sideways, start, -4.0f, 3.0f},
        {SteeringWalk::sideways, start, -4.0f, -3.0f},
        {SteeringWalk::sideways, start, -3.0f, -2.8f},
    }};
    const SearchResult result =
        searchBox(parameters, searchSeed, searchEvaluations, [&](const std::vector<double>& x) {
            std::array<double, phases> first = swing;
            first[0] = x[1];
            steering.add("RotZ", list({x[0], x[0], x[0], x[0]}));
            steering.add("Yankle", list(first));
            steering.add("Zankle", lift);
            return meanScore(session, trials);
        });
    report(figures, parameters, result);
    return true;
}

}  // namespace drill
