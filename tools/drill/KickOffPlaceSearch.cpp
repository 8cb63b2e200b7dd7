#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/ProfileSearch.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "Agent/OurPlayer.h"
#include "Decision/Decision.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace drill {

namespace {

constexpr int takerNumber = 11;
constexpr int beforeKickOffCycles = 75;   // beamed and standing before each kick-off
constexpr int defaultKickOffSeconds = 3;  // from KickOff: the ball must have moved by then
constexpr int cyclesPerSecond = 50;
constexpr double movedMetres = 1.0;   // a kick-off taken moves the ball at least this far
constexpr double movedCounted = 2.0;  // m: a trial scores the ball's way up to this
constexpr double fallCost = 2.0;      // m of score a fall costs
constexpr int getUpCycles = 1000;
constexpr int standCycles = 25;
constexpr unsigned defaultSeed = 1;
constexpr int defaultEvaluations = 40;
constexpr int defaultTrials = 3;        // per candidate in the search
constexpr int defaultCheckTrials = 10;  // for the best candidates and the start
constexpr std::size_t checked = 3;      // best candidates checked again

// The taker's start place (m, facing +x, the ball at the centre spot).
struct Candidate {
    float x = -0.2f, y = 0.05f;
};

// What the search varies, with its bounds; the start within them.
constexpr std::array<SearchParameter, 2> allParameters = {{
    {"x", -0.35, -0.10, -0.2},
    {"y", -0.04, 0.12, 0.05},
}};

void set(Candidate& c, std::string_view name, double value) {
    if (name == "x")
        c.x = static_cast<float>(value);
    else if (name == "y")
        c.y = static_cast<float>(value);
}

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

BallPosition ball(const Session& session) {
    const std::optional<BallPosition> b = session.field().ball();
    if (!b)
        throw DrillError("the scene does not show the ball");
    return *b;
}

struct Trial {
    double moved = 0;  // m, the ball's largest distance from where it lay at KickOff
    bool fell = false;
};

// One own kick-off as the decision plays it: before kick-off it beams the taker to its place (with
// the server's beam noise) and holds the stance; from KickOff it takes the kick-off.
Trial kickOff(Session& session, const Candidate& c, int kickOffCycles) {
    char place[64];
    std::snprintf(place, sizeof place, "%.3f %.3f 0", c.x, c.y);
    config["Formation"]["Beam"].add("p" + std::to_string(takerNumber), place);
    session.send(trainer::playMode("BeforeKickOff"));
    const auto decide = [](OurPlayer& agent) { agent.de->decision(); };
    for (int i = 0; i < beforeKickOffCycles; ++i)
        session.step(decide);
    if (fallen(session.torso())) {
        getUp(session, getUpCycles, standCycles, true);
        for (int i = 0; i < beforeKickOffCycles; ++i)
            session.step(decide);
    }
    session.send(trainer::playMode("KickOff_Left"));
    const BallPosition at = ball(session);
    // Once the ball has been touched (play on) the decision dribbles, as in a game.
    Trial trial;
    for (int i = 0; i < kickOffCycles; ++i) {
        session.step(decide);
        const BallPosition b = ball(session);
        trial.moved = std::max(trial.moved, static_cast<double>(std::hypot(b.x - at.x, b.y - at.y)));
        trial.fell = trial.fell || fallen(session.torso());
    }
    if (trial.fell)
        getUp(session, getUpCycles, standCycles, true);
    return trial;
}

struct Score {
    double mean = 0;  // of the trials' min(moved, 2 m) - 2 m per fall
    int taken = 0;    // moved the ball 1 m without a fall
    int falls = 0;
    double movedMedian = 0;
};

Score evaluate(Session& session, const Candidate& c, int trials, int kickOffCycles) {
    session.send(trainer::gameTime(0.0f));
    Score s;
    Samples moved;
    for (int t = 0; t < trials; ++t) {
        const Trial trial = kickOff(session, c, kickOffCycles);
        moved.add(trial.moved);
        s.mean += std::min(trial.moved, movedCounted) - (trial.fell ? fallCost : 0.0);
        s.taken += trial.moved >= movedMetres && !trial.fell ? 1 : 0;
        s.falls += trial.fell ? 1 : 0;
    }
    s.mean /= trials;
    s.movedMedian = moved.median();
    return s;
}

std::string describe(const Candidate& c) {
    char text[64];
    std::snprintf(text, sizeof text, "x=%.3f y=%.3f", c.x, c.y);
    return text;
}

}  // namespace

// The kick-off taker's start place: NLopt's CRS2 (seed KICKOFFSEARCH_SEED, 1) over the
// quantities KICKOFFSEARCH_VARY names (default "x,y"),
// KICKOFFSEARCH_EVALS candidates (40) of KICKOFFSEARCH_TRIALS own kick-offs each (3), each kick-off
// scored by the ball's way within KICKOFFSEARCH_SECONDS (3) of it (up to 2 m) less 2 m for a fall of
// the taker; then the start
// and the three best candidates KICKOFFSEARCH_CHECK kick-offs more each (10). Figures: the best
// candidate's values, its kick-offs that moved the ball 1 m without a fall, and the start's. Run it
// on the real-time server (the beam's noise and the kick-off's timing are the game's).
bool kickOffPlaceSearch(Session& session, Figures& figures) {
    const unsigned seed = static_cast<unsigned>(envInt("KICKOFFSEARCH_SEED", defaultSeed));
    const int evaluations = envInt("KICKOFFSEARCH_EVALS", defaultEvaluations);
    const int trials = envInt("KICKOFFSEARCH_TRIALS", defaultTrials);
    const int checkTrials = envInt("KICKOFFSEARCH_CHECK", defaultCheckTrials);
    const int kickOffCycles = envInt("KICKOFFSEARCH_SECONDS", defaultKickOffSeconds) * cyclesPerSecond;
    std::vector<SearchParameter> parameters;
    {
        const char* vary = std::getenv("KICKOFFSEARCH_VARY");
        std::stringstream names(vary != nullptr ? vary : "x,y");
        std::string name;
        while (std::getline(names, name, ',')) {
            const auto p = std::find_if(allParameters.begin(), allParameters.end(),
                                        [&](const SearchParameter& q) { return q.name == name; });
            if (p == allParameters.end())
                throw DrillError("KICKOFFSEARCH_VARY names no quantity " + name);
            parameters.push_back(*p);
        }
    }
    // KICKOFFSEARCH_BOUNDS="x=-0.18:-0.08:-0.13,y=0:0.12:0.06": other bounds and starts.
    if (const char* bounds = std::getenv("KICKOFFSEARCH_BOUNDS")) {
        std::stringstream items(bounds);
        std::string item;
        while (std::getline(items, item, ',')) {
            const std::size_t eq = item.find('=');
            double low = 0, high = 0, from = 0;
            if (eq == std::string::npos ||
                std::sscanf(item.c_str() + eq + 1, "%lf:%lf:%lf", &low, &high, &from) != 3)
                throw DrillError("KICKOFFSEARCH_BOUNDS item is not name=low:high:start: " + item);
            for (SearchParameter& p : parameters) {
                if (p.name == item.substr(0, eq)) {
                    p.low = low;
                    p.high = high;
                    p.start = from;
                }
            }
        }
    }
    const auto candidateOf = [&](std::span<const double> x) {
        Candidate c;
        for (std::size_t i = 0; i < parameters.size(); ++i)
            set(c, parameters[i].name, x[i]);
        return c;
    };

    session.open(std::nullopt, takerNumber);
    const std::vector<Evaluation> evaluated =
        searchProfile(parameters, evaluations, seed, [&](std::span<const double> x) {
            const Candidate c = candidateOf(x);
            const Score s = evaluate(session, c, trials, kickOffCycles);
            std::fprintf(stderr, "kickoff-search %s taken=%d/%d falls=%d moved_median_m=%.2f\n",
                         describe(c).c_str(), s.taken, trials, s.falls, s.movedMedian);
            return -s.mean;
        });

    // The start (the shipped values) and the best evaluated, each checked on more kick-offs.
    std::vector<double> starts;
    for (const SearchParameter& p : parameters)
        starts.push_back(p.start);
    std::vector<Candidate> candidates{candidateOf(starts)};
    for (std::size_t i = 0; i < std::min(checked, evaluated.size()); ++i)
        candidates.push_back(candidateOf(evaluated[i].x));
    std::size_t chosen = 0;
    Score best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Score s = evaluate(session, candidates[i], checkTrials, kickOffCycles);
        std::fprintf(stderr, "kickoff-search check %zu: %s taken=%d/%d falls=%d moved_median_m=%.2f\n", i,
                     describe(candidates[i]).c_str(), s.taken, checkTrials, s.falls, s.movedMedian);
        if (i == 0)
            figures.add("start_taken", s.taken);
        if (i == 0 || s.mean > best.mean) {
            chosen = i;
            best = s;
        }
    }
    const Candidate& c = candidates[chosen];
    figures.add("seed", static_cast<int>(seed));
    figures.add("evaluations", static_cast<int>(evaluated.size()));
    figures.add("best_x", c.x);
    figures.add("best_y", c.y);
    figures.add("best_taken", best.taken);
    figures.add("best_falls", best.falls);
    figures.add("best_moved_median_m", best.movedMedian);
    figures.add("check_trials", checkTrials);
    figures.add("seconds", kickOffCycles / cyclesPerSecond);
    return best.taken > 0;
}

}  // namespace drill
