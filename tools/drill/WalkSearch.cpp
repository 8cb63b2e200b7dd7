#include "drill/Drills.h"
#include "drill/WalkProfile.h"
#include "drill/WalkRun.h"

#include "Utilities/Config.h"

#include <nlopt.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace drill {

namespace {

using namespace walkprofile;

// Where the profile search looks for each number.
struct Bounds {
    std::string_view name;
    double low, high;
};
constexpr std::array<Bounds, count> bounds = {{
    {"speed", 0.2, 1.6},
    {"Xtorso", -0.5, 2.0},
    {"Ytorso", -2.0, 4.0},
    {"Ztorso", 0.0, 1.6},
    {"Xankle0", -0.3, 4.0},
    {"Xankle1", -0.3, 4.0},
    {"Xankle2", -0.3, 4.0},
    {"Xankle3", -0.3, 4.0},
    {"Zankle0", 0.0, 1.4},
    {"Zankle1", 0.0, 1.4},
    {"RotZ", -15.0, 0.0},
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

struct Score {
    double total = 0.0;
    int falls = 0;                               // and walks whose stance was not reached after the stop
    int stopFalls = 0;                           // of the falls, those after the stop
    std::array<double, trials.size()> speeds{};  // m/s, mean over the runs
    std::array<int, trials.size()> failures{};   // falls and unsettled stops per trial
};

Score evaluate(Session& session, const std::vector<double>& x, int runs) {
    applyWalkProfile(x);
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
    applyWalkProfile(x);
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
    std::vector<double> x = walkProfileStart();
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

}  // namespace drill
