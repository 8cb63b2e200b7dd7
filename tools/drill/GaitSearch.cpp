/*
 * Searches gait parameters by walking them in the simulation. A search space names the
 * configuration values to vary, their bounds and the gaits to walk. The optimiser passes each
 * candidate to objective, which calls score; score writes it into the shared configuration with
 * applyValues and averages the walks. The start and the result are judged apart from the search
 * with more runs, and the better of the two stays in the configuration. The drills at the end
 * differ only in the space they pick.
 */
#include "drill/Drills.h"
#include "drill/GaitSearch.h"
#include "drill/StraightWalk.h"
#include "drill/Trainer.h"

#include "Utilities/Config.h"

#include <nlopt.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

namespace {

// Each candidate walks 10 s this many times per scored gait: the simulation is noisy.
constexpr int runsPerCandidate = 4;
constexpr int walkCycles = 500;    // 10 s
constexpr double turnCost = 0.01;  // m of score per degree the heading turned
constexpr double fallCost = 2.0;   // m of score for a fall
constexpr unsigned long searchSeed = 12;
// With 4 runs of 10 s each, 100 evaluations walk 4000 s of simulated time for a space with one
// gait, and twice that with two.
constexpr int evaluations = 100;
constexpr int judgingRuns = 8;  // for the start and the result

// Profiles a b b a (swing) and h h -h -h (lift): the foot rises for two phases and comes down for
// two, so that it lands where the step ends.
const std::vector<Place> swingA{{0, 1}, {3, 1}};
const std::vector<Place> swingB{{1, 1}, {2, 1}};
const std::vector<Place> lift{{0, 1}, {1, 1}, {2, -1}, {3, -1}};
const std::vector<Place> single{{0, 1}};

std::vector<Dimension> profile(const char* swingKey, double speedLow, double speedHigh, double swingHigh,
                               double liftLow, double liftHigh) {
    return {{"speed", "speed", single, speedLow, speedHigh},
            {"swing_a", swingKey, swingA, 0, swingHigh},
            {"swing_b", swingKey, swingB, 0, swingHigh},
            {"lift", "Zankle", lift, liftLow, liftHigh}};
}

}  // namespace

// Built at the first call and kept until the program ends, so references to a space stay valid.
// The sideways spaces name two gaits, so one set of values has to serve both directions.
const std::vector<SearchSpace>& searchSpaces() {
    // forWalk and backWalk values are factors (x 80 or x 90 mm swing, x 50 mm lift, joint gain
    // speed x 70 + 30 or x 60 + 40 percent); sideWalk values are millimetres and percent.
    static const std::vector<SearchSpace> all = {
        {"forward", "forWalk", "forwalk", profile("Xankle", 0.2, 1.0, 0.8, 0.1, 0.8), {&forwardGait()}},
        {"backward", "backWalk", "backwalk", profile("Xankle", 0.2, 1.0, 0.5, 0.1, 0.8), {&backwardGait()}},
        {"backward-torso",
         "backWalk",
         "backwalk",
         {{"Xtorso", "Xtorso", single, -0.5, 1.0},
          {"Ytorso", "Ytorso", single, 0, 2.5},
          {"Ztorso", "Ztorso", single, 0.6, 1.3}},
         {&backwardGait()}},
        {"sideways",
         "sideWalk",
         "sidewalk",
         profile("Yankle", 20, 100, 25, 2, 30),
         {&leftGait(), &rightGait()}},
        {"sideways-torso",
         "sideWalk",
         "sidewalk",
         {{"Xtorso", "Xtorso", single, -10, 50},
          {"Ytorso", "Ytorso", single, -25, 25},
          {"Ztorso", "Ztorso", single, -90, -40}},
         {&leftGait(), &rightGait()}},
    };
    return all;
}

std::vector<double> currentValues(const SearchSpace& space) {
    const ConfigGroup& group = config[space.file][space.group];
    std::vector<double> x;
    for (const Dimension& d : space.dimensions) {
        const Place& first = d.places.front();
        // Multiplying by the sign undoes the sign applyValues puts on, which works because signs
        // are 1 or -1. Only the first place is read, so a list that does not follow its profile is
        // forced into it when the values are written back.
        x.push_back(static_cast<double>(group[d.key][first.index].asFloat()) * first.sign);
    }
    return x;
}

// Each dimension reads its list afresh from the configuration, so that swing_b keeps the items
// swing_a has just written under the same key. Needs one value in x per dimension, in their order.
void applyValues(const SearchSpace& space, const std::vector<double>& x) {
    ConfigGroup& group = config[space.file][space.group];
    for (std::size_t i = 0; i < space.dimensions.size(); ++i) {
        const Dimension& d = space.dimensions[i];
        const ConfigValue& old = group[d.key];
        std::vector<double> items;
        for (int k = 0; k < old.size(); ++k)
            items.push_back(old[k].asFloat());
        // A place's index must lie within the configured list, as items is only as long as that.
        for (const Place& p : d.places)
            items[p.index] = x[i] * p.sign;
        std::string text;
        char buffer[32];
        for (double v : items) {
            // Four significant digits are kept, so a candidate of 0.123456 is written as 0.1235.
            std::snprintf(buffer, sizeof buffer, "%.4g", v);
            if (!text.empty())
                text += ' ';
            text += buffer;
        }
        group.add(d.key, text);
    }
}

namespace {

// What objective needs beyond the candidate itself, handed through NLopt's untyped data pointer.
struct Search {
    Session& session;
    const SearchSpace& space;
    int evaluated = 0;
};

// Mean over the runs of each scored gait: the distance the named way, less the distance across
// it, the turn and the falls.
double score(Session& session, const SearchSpace& space, const std::vector<double>& x, int runs) {
    // The values stay in the configuration after the walks, so a caller has to write the ones it
    // wants to keep.
    applyValues(space, x);
    double sum = 0;
    int count = 0;
    for (const StraightGait* gait : space.gaits) {
        for (int i = 0; i < runs; ++i) {
            const WalkResult r = walkStraight(session, *gait, walkCycles);
            // A walk of 5 m that drifts 0.3 m, turns 10 degrees and ends in a fall scores 5 - 0.3
            // - 0.1 - 2 = 2.6. Drift and turn cost the same to either side.
            sum += r.named - std::fabs(r.off) - turnCost * std::fabs(r.turn) - (r.fell ? fallCost : 0.0);
            ++count;
        }
    }
    return sum / count;
}

// Has the signature NLopt calls. The gradient stays unnamed because LN_SBPLX works without
// derivatives.
double objective(const std::vector<double>& x, std::vector<double>&, void* data) {
    Search& search = *static_cast<Search*>(data);
    const double s = score(search.session, search.space, x, runsPerCandidate);
    std::cerr << "eval " << ++search.evaluated << " score " << s;
    for (std::size_t i = 0; i < x.size(); ++i)
        std::cerr << " " << search.space.dimensions[i].name << "=" << x[i];
    std::cerr << "\n";
    return s;
}

}  // namespace

// Subplex (NLopt's LN_SBPLX) from the values in the configuration, within the space's bounds.
bool searchGait(Session& session, Figures& figures, const SearchSpace& space) {
    session.open();
    session.send(trainer::playMode("PlayOn"));
    session.wake();

    std::vector<double> low, high, step;
    for (const Dimension& d : space.dimensions) {
        low.push_back(d.low);
        high.push_back(d.high);
        // A quarter of the range: speed from 0.2 to 1.0 starts with steps of 0.2.
        step.push_back((d.high - d.low) / 4);
    }
    std::vector<double> x = currentValues(space);
    // NLopt refuses a start outside the bounds. The clamped point is also the start that is judged
    // below and written back if the search finds nothing better.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::fmin(high[i], std::fmax(low[i], x[i]));
    const std::vector<double> start = x;
    nlopt::srand(searchSeed);
    nlopt::opt optimiser(nlopt::LN_SBPLX, static_cast<unsigned>(x.size()));
    optimiser.set_lower_bounds(low);
    optimiser.set_upper_bounds(high);
    optimiser.set_initial_step(step);
    optimiser.set_maxeval(evaluations);
    Search search{session, space};
    // NLopt keeps only the pointer, so search must outlive the call to optimize.
    optimiser.set_max_objective(objective, &search);
    const double startScore = score(session, space, start, judgingRuns);
    double best = 0;
    try {
        optimiser.optimize(x, best);
    } catch (const std::exception& error) {
        // NLopt reports failures by throwing. The drill carries on with the values x holds then,
        // and they are judged like any other result.
        std::cerr << "search: " << error.what() << "\n";
    }
    // Judged again because best is the highest of many noisy scores and tends to flatter; this one
    // is comparable with startScore, having as many runs.
    const double finalScore = score(session, space, x, judgingRuns);
    figures.add("space", space.name);
    figures.add("seed", static_cast<int>(searchSeed));
    figures.add("evaluations", search.evaluated);
    figures.add("start_score", startScore);
    figures.add("best_score", best);
    figures.add("final_score", finalScore);
    // These are the values found, even when the start wins and is what stays in the configuration.
    for (std::size_t i = 0; i < x.size(); ++i)
        figures.add(space.dimensions[i].name, x[i]);
    // Ready for the gait file.
    applyValues(space, finalScore > startScore ? x : start);
    // Dimensions that share a key, such as swing_a and swing_b, print the same list twice.
    for (const Dimension& d : space.dimensions)
        std::cerr << space.file << ": " << d.key << " = " << config[space.file][space.group][d.key].asString()
                  << "\n";
    return finalScore > startScore;
}

namespace {

// An unknown name throws, so false is left to mean that the result did not beat the start.
bool searchNamed(Session& session, Figures& figures, std::string_view name) {
    for (const SearchSpace& space : searchSpaces())
        if (space.name == name)
            return searchGait(session, figures, space);
    throw DrillError("no search space " + std::string(name));
}

}  // namespace

bool searchForwardDrill(Session& session, Figures& figures) {
    return searchNamed(session, figures, "forward");
}
bool searchBackwardDrill(Session& session, Figures& figures) {
    return searchNamed(session, figures, "backward");
}
// Varies the three torso values alone; the swing and lift stay as configured.
bool searchBackwardTorsoDrill(Session& session, Figures& figures) {
    return searchNamed(session, figures, "backward-torso");
}
bool searchSidewaysDrill(Session& session, Figures& figures) {
    return searchNamed(session, figures, "sideways");
}
bool searchSidewaysTorsoDrill(Session& session, Figures& figures) {
    return searchNamed(session, figures, "sideways-torso");
}

}  // namespace drill
