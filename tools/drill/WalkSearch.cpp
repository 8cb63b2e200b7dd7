#include "drill/Drills.h"
#include "drill/WalkRun.h"
#include "drill/WalkTrial.h"

#include "Utilities/Config.h"

#include <nlopt.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace drill {

namespace {

// The searched values of the "omniWalk" profile, in the file's own units. Xankle is searched per
// phase; the lift rises over the first two phases and comes down in the last two by the same
// amounts; the rotation is the same in every phase (negative turns towards the target).
enum Parameter {
    speed,
    xTorso,
    yTorso,
    zTorso,
    xAnkle0,
    xAnkle1,
    xAnkle2,
    xAnkle3,
    lift0,
    lift1,
    rotation,
    count
};
struct Bounds {
    std::string_view name;
    double low, high;
};
constexpr std::array<Bounds, count> bounds = {{
    {"speed", 0.2, 1.6},
    {"Xtorso", -0.5, 2.0},
    {"Ytorso", 0.0, 4.0},
    {"Ztorso", 0.0, 1.6},
    {"Xankle0", -0.3, 3.0},
    {"Xankle1", -0.3, 3.0},
    {"Xankle2", -0.3, 3.0},
    {"Xankle3", -0.3, 3.0},
    {"Zankle0", 0.0, 1.4},
    {"Zankle1", 0.0, 1.4},
    {"RotZ", -10.0, 0.0},
}};

// Each candidate walks once at each of the callers' speeds from standing at (-10, 0) facing +x
// to a point ahead and stops there (at the walk's first report within 0.3 m, then the
// forward-walk stance), and once to a point 3 m to its left; the player believes the true pose,
// so that the localisation's errors do not blur the score.
struct Trial {
    std::string_view name;
    WalkOrder order;
    float targetX, targetY;  // m
    double weight;
    bool straight;      // the sideways distance and the heading off the line count
    double maxSeconds;  // s of walking before the walk counts as not arrived
};
// The full-speed trial is the walk drill's own 10 m walk: its slow forward falls come late.
constexpr std::array<Trial, 4> trials = {{
    {"walk10", {0, 1.0f, 10.0}, 0.0f, 0.0f, 1.0, true, 45.0},
    {"walk03", {0, 0.3f, 5.0}, -8.0f, 0.0f, 0.7, true, 25.0},
    {"dribble03", {1, 0.3f, 3.0}, -7.0f, 0.0f, 0.7, true, 25.0},
    {"turn90", {0, 1.0f, 10.0}, -10.0f, 3.0f, 0.5, false, 25.0},
}};
constexpr float startX = -10.0f;
constexpr double stopRadius = 0.3;  // m
constexpr double slowWithin = 1.0;  // m

// Score of one walk: its mean speed along the line from the start to the target (m/s), less a
// fall (while walking or stopping), not arriving in time and, on the straight walks, the largest
// sideways distance and the mean heading off the line.
constexpr double fallPenalty = 1.0;       // m/s
constexpr double lostPenalty = 0.5;       // m/s, for not arriving within the trial's time
constexpr double sidewaysPenalty = 0.3;   // m/s per m
constexpr double headingPenalty = 0.004;  // m/s per degree

constexpr int defaultSeed = 1;
constexpr int defaultEvaluations = 0;  // of the global stage
constexpr int defaultLocalEvaluations = 200;
constexpr double localStepFraction = 10.0;  // first steps of the local stage: a tenth of each range
constexpr int localRuns = 2;                // per condition
constexpr int finalists = 5;                // the best candidates walk again
constexpr int finalistRuns = 3;             // per condition

int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : fallback;
}

void apply(const std::vector<double>& x) {
    ConfigGroup& walk = config["omniWalk"]["omniwalk"];
    const auto text = [](std::initializer_list<double> values) {
        std::ostringstream out;
        for (double v : values)
            out << (out.tellp() > 0 ? " " : "") << v;
        return out.str();
    };
    walk.add("speed", text({x[speed]}));
    walk.add("Xtorso", text({x[xTorso]}));
    walk.add("Ytorso", text({x[yTorso]}));
    walk.add("Ztorso", text({x[zTorso]}));
    walk.add("Xankle", text({x[xAnkle0], x[xAnkle1], x[xAnkle2], x[xAnkle3]}));
    walk.add("Zankle", text({x[lift0], x[lift1], -x[lift1], -x[lift0]}));
    walk.add("RotZ", text({x[rotation], x[rotation], x[rotation], x[rotation]}));
}

struct Score {
    double total = 0.0;
    int falls = 0;                               // and walks whose stance was not reached after the stop
    int stopFalls = 0;                           // of the falls, those after the stop
    std::array<double, trials.size()> speeds{};  // m/s, mean over the runs
    std::array<int, trials.size()> failures{};   // falls and unsettled stops per trial
};

Score evaluate(Session& session, const std::vector<double>& x, int runs) {
    apply(x);
    Score score;
    for (std::size_t c = 0; c < trials.size(); ++c) {
        const Trial& t = trials[c];
        for (int run = 0; run < runs; ++run) {
            standAt(session, startX, 0.0f);
            const WalkRecord r = walkTowards(session, t.order, t.targetX, t.targetY,
                                             WalkEnd{stopRadius, t.maxSeconds, true, slowWithin});
            const double v = r.seconds > 0.0 ? r.progress / r.seconds : 0.0;
            // A walk that leaves the legs where the stance cannot bring them back stops no better.
            const bool failed = r.fell || (r.stopped && !r.settled);
            double s = v - (failed ? fallPenalty : 0.0) - (!r.fell && !r.stopped ? lostPenalty : 0.0);
            if (t.straight)
                s -= sidewaysPenalty * r.sidewaysWorst + headingPenalty * r.headingOffMean;
            score.total += t.weight * s / runs;
            score.speeds[c] += v / runs;
            score.falls += failed ? 1 : 0;
            score.failures[c] += failed ? 1 : 0;
            score.stopFalls += r.fellStopping ? 1 : 0;
        }
    }
    return score;
}

std::string describe(const std::vector<double>& x) {
    std::ostringstream out;
    for (std::size_t i = 0; i < bounds.size(); ++i)
        out << (i ? " " : "") << bounds[i].name << "=" << x[i];
    return out.str();
}

// One progress line on standard error: what was scored and the candidate.
void report(std::string_view what, int number, const Score& s, const std::vector<double>& x) {
    std::cerr << what << " " << number << " score " << s.total << " falls " << s.falls << " (after the stop "
              << s.stopFalls << ") v";
    for (double v : s.speeds)
        std::cerr << " " << v;
    std::cerr << " failed";
    for (int f : s.failures)
        std::cerr << " " << f;
    std::cerr << " | " << describe(x) << "\n";
}

struct Search {
    explicit Search(Session& s) : session(s) {}
    Session& session;
    int evaluations = 0;
    int runs = 1;
    std::vector<std::pair<Score, std::vector<double>>> tried;
    std::exception_ptr failure;
    nlopt::opt* optimiser = nullptr;
};

double objective(const std::vector<double>& x, std::vector<double>&, void* data) {
    Search& search = *static_cast<Search*>(data);
    try {
        const Score s = evaluate(search.session, x, search.runs);
        ++search.evaluations;
        search.tried.emplace_back(s, x);
        report(search.runs > 1 ? "local" : "eval", search.evaluations, s, x);
        return s.total;
    } catch (...) {
        search.failure = std::current_exception();
        search.optimiser->force_stop();
        return -1e9;
    }
}

void printProfile(const std::vector<double>& x) {
    apply(x);
    ConfigGroup& walk = config["omniWalk"]["omniwalk"];
    std::cerr << "[omniwalk]\n";
    for (const char* key : {"speed", "Xtorso", "Ytorso", "Ztorso", "Xankle", "Zankle", "RotZ"})
        std::cerr << key << " = " << walk[key].asString() << "\n";
}

// Runs one stage from x; false when a walk left the robot unusable (the search then ends).
bool runStage(nlopt::opt& optimiser, Search& search, std::vector<double>& x) {
    search.optimiser = &optimiser;
    optimiser.set_max_objective(objective, &search);
    double best = 0.0;
    try {
        optimiser.optimize(x, best);
    } catch (const nlopt::forced_stop&) {
    } catch (const nlopt::roundoff_limited&) {
    }
    if (!search.failure)
        return true;
    try {
        std::rethrow_exception(search.failure);
    } catch (const DrillError& error) {
        std::cerr << "search ended: " << error.what() << "\n";
    }
    return false;
}

const std::vector<double>& bestTried(const Search& search) {
    return std::max_element(search.tried.begin(), search.tried.end(),
                            [](const auto& a, const auto& b) { return a.first.total < b.first.total; })
        ->second;
}

// The start: the values of the shipped "omniWalk" file (its first two lift entries and its first
// rotation entry), or the eleven numbers of WALKSEARCH_START (to go on from where an ended search
// stood).
std::vector<double> startPoint() {
    ConfigGroup& walk = config["omniWalk"]["omniwalk"];
    std::vector<double> x = {
        walk["speed"].asFloat(),     walk["Xtorso"].asFloat(),    walk["Ytorso"].asFloat(),
        walk["Ztorso"].asFloat(),    walk["Xankle"][0].asFloat(), walk["Xankle"][1].asFloat(),
        walk["Xankle"][2].asFloat(), walk["Xankle"][3].asFloat(), walk["Zankle"][0].asFloat(),
        walk["Zankle"][1].asFloat(), walk["RotZ"][0].asFloat()};
    if (const char* text = std::getenv("WALKSEARCH_START")) {
        std::istringstream in(text);
        std::vector<double> given;
        for (double v; in >> v;)
            given.push_back(v);
        if (given.size() != bounds.size())
            throw DrillError("WALKSEARCH_START needs " + std::to_string(bounds.size()) + " numbers");
        x = given;
    }
    return x;
}

}  // namespace

// Searches the forward steering walk's profile on the server (meant for sync mode): from the
// start (the shipped profile), a seeded global search (NLopt's CRS2 with local mutation) over the bounds above, each
// candidate scored by one walk of each trial, when WALKSEARCH_EVALS asks for one; then a local
// search (NLopt's subplex) from the best so far, each candidate walking every trial twice; then
// the five best walk every trial three times more and the best of those is chosen: its values
// are the figures, and its profile is printed on standard error. WALKSEARCH_SEED (1),
// WALKSEARCH_EVALS (0) and WALKSEARCH_LOCAL (200) set the seed and the budgets. A walk that
// leaves a joint of the robot unable to move ends the search early with the best so far
// (broken=1). No limit: it always holds.
bool walkSearchDrill(Session& session, Figures& figures) {
    session.open();
    const int seed = environmentNumber("WALKSEARCH_SEED", defaultSeed);
    std::vector<double> low, high;
    for (const Bounds& b : bounds) {
        low.push_back(b.low);
        high.push_back(b.high);
    }
    std::vector<double> x = startPoint();
    Search search(session);
    bool usable = true;

    const int globalBudget = environmentNumber("WALKSEARCH_EVALS", defaultEvaluations);
    if (globalBudget > 0) {
        nlopt::srand(static_cast<unsigned long>(seed));
        nlopt::opt global(nlopt::GN_CRS2_LM, bounds.size());
        global.set_lower_bounds(low);
        global.set_upper_bounds(high);
        global.set_maxeval(globalBudget);
        usable = runStage(global, search, x);
        if (!search.tried.empty())
            x = bestTried(search);
    }

    const int localBudget = environmentNumber("WALKSEARCH_LOCAL", defaultLocalEvaluations);
    if (usable && localBudget > 0) {
        nlopt::opt local(nlopt::LN_SBPLX, bounds.size());
        local.set_lower_bounds(low);
        local.set_upper_bounds(high);
        local.set_maxeval(localBudget);
        std::vector<double> step;
        for (const Bounds& b : bounds)
            step.push_back((b.high - b.low) / localStepFraction);
        local.set_initial_step(step);
        search.runs = localRuns;
        usable = runStage(local, search, x);
    }
    if (search.tried.empty())
        throw DrillError("the search ended before its first candidate was scored");

    std::sort(search.tried.begin(), search.tried.end(),
              [](const auto& a, const auto& b) { return a.first.total > b.first.total; });
    std::vector<double> chosen = search.tried.front().second;
    Score chosenScore = search.tried.front().first;
    for (int i = 0; usable && i < finalists && i < static_cast<int>(search.tried.size()); ++i) {
        try {
            const Score s = evaluate(session, search.tried[i].second, finalistRuns);
            report("finalist", i, s, search.tried[i].second);
            if (i == 0 || s.total > chosenScore.total) {
                chosenScore = s;
                chosen = search.tried[i].second;
            }
        } catch (const DrillError& error) {
            std::cerr << "finalists ended: " << error.what() << "\n";
            usable = false;
        }
    }
    printProfile(chosen);
    figures.add("seed", seed);
    figures.add("evaluations", search.evaluations);
    figures.add("broken", usable ? 0 : 1);
    figures.add("score", chosenScore.total);
    figures.add("falls", chosenScore.falls);
    for (std::size_t c = 0; c < trials.size(); ++c)
        figures.add(std::string(trials[c].name) + "_ms", chosenScore.speeds[c]);
    for (std::size_t i = 0; i < bounds.size(); ++i)
        figures.add(bounds[i].name, chosen[i]);
    return true;
}

namespace {

// Through the action arbiter as the walk planner walks: at 1.0 with tolerance 20 degrees until
// the player believes itself within 0.5 m, then the arbiter ends the walk at full speed and takes
// the stance. A walk counts as arrived when it did not fall and stands within 1 m of the centre.
bool walkFallsThroughArbiter(Session& session, Figures& figures, int runs) {
    constexpr double arrivalDistance = 10.0 - 0.5;  // m walked to the planner's arrival
    int falls = 0, arrived = 0, unsettled = 0;
    double speed = 0.0;
    for (int run = 0; run < runs; ++run) {
        const TrialResult r =
            runWalkTrial(session, {SteeringWalk::forward, Pose{startX, 0.0f, 0.0f}, 0.0f, 0.0f});
        falls += r.fell ? 1 : 0;
        unsettled += !r.fell && !r.settled ? 1 : 0;
        arrived += r.arrived && !r.fell && r.errorM <= 1.0 ? 1 : 0;
        speed += (r.arrived ? arrivalDistance / r.seconds : 0.0) / runs;
    }
    figures.add("runs", runs);
    figures.add("falls", falls);
    figures.add("unsettled", unsettled);
    figures.add("arrived", arrived);
    figures.add("speed_ms", speed);
    return true;
}

}  // namespace

// Many 10 m walks of one profile (the shipped file, or the eleven numbers of WALKSEARCH_START):
// how often it falls, and where. WALKFALLS_RUNS (20) walks in mode WALKFALLS_MODE (0) at
// WALKFALLS_SPEED_PCT (100) percent with tolerance WALKFALLS_ERROR (10) degrees; the walk slows to
// 0.3 within WALKFALLS_SLOW_CM (100) centimetres of the target; WALKFALLS_TRUTH (1) gives the
// player its true pose. No limit: it always holds.
bool walkFallsDrill(Session& session, Figures& figures) {
    session.open();
    apply(startPoint());
    const int runs = environmentNumber("WALKFALLS_RUNS", 20);
    if (environmentNumber("WALKFALLS_ARBITER", 0) != 0)
        return walkFallsThroughArbiter(session, figures, runs);
    const double slow = environmentNumber("WALKFALLS_SLOW_CM", 100) / 100.0;
    const bool truth = environmentNumber("WALKFALLS_TRUTH", 1) != 0;
    const WalkOrder order{environmentNumber("WALKFALLS_MODE", 0),
                          static_cast<float>(environmentNumber("WALKFALLS_SPEED_PCT", 100)) / 100.0f,
                          static_cast<double>(environmentNumber("WALKFALLS_ERROR", 10))};
    int falls = 0, slowFalls = 0, stopFalls = 0, unsettled = 0, arrived = 0;
    double speed = 0.0, sideways = 0.0;
    for (int run = 0; run < runs; ++run) {
        standAt(session, startX, 0.0f);
        const WalkRecord r = walkTowards(session, order, 0.0f, 0.0f, WalkEnd{stopRadius, 45.0, truth, slow});
        std::cerr << "run " << run + 1 << ": " << outcome(r) << " after " << r.seconds << " s, " << r.progress
                  << " m along, steady " << r.steadySpeed << " m/s, " << r.sidewaysWorst << " m sideways\n";
        falls += r.fell ? 1 : 0;
        stopFalls += r.fellStopping ? 1 : 0;
        slowFalls += r.fellSlowing ? 1 : 0;
        unsettled += r.stopped && !r.fell && !r.settled ? 1 : 0;
        arrived += !r.fell && r.stopped && r.finalDistance <= 0.5 ? 1 : 0;
        speed += r.steadySpeed / runs;
        sideways = std::max(sideways, r.sidewaysWorst);
    }
    figures.add("runs", runs);
    figures.add("falls", falls);
    figures.add("slow_falls", slowFalls);
    figures.add("stop_falls", stopFalls);
    figures.add("unsettled", unsettled);
    figures.add("arrived", arrived);
    figures.add("speed_ms", speed);
    figures.add("sideways_m", sideways);
    return true;
}

}  // namespace drill
