// The searches that found the turning profiles of Configs/Turn.conf and Configs/TAB.conf. Run in
// sync mode, each again with its seed:
//
//     scripts/drill.sh turn-search --sync
//     scripts/drill.sh tab-search --sync
//
// A profile is a few quantities: the joint gain ("speed"), the torso offset, a lift per phase
// ("Zankle" h h -h -h), a hip yaw-pitch per phase ("RotZ" r r r r) and a sideways move per phase
// ("Yankle" y y y y). Every evaluation runs each trial of the skill's drill twice from the stance and
// scores the mean. The six best and the start profile then run the trials three times more each,
// and the figures line names the one with the best mean.
#include "drill/Drills.h"
#include "drill/ProfileSearch.h"
#include "drill/Trainer.h"
#include "drill/TurnTrials.h"

#include "Utilities/Config.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <string>

namespace drill {

namespace {

constexpr unsigned seed = 15;
constexpr int evaluations = 150;
constexpr int runsPerEvaluation = 2;
constexpr int checkRuns = 3;
constexpr std::size_t bestEvaluated = 6;

constexpr Pose start{-1.0f, 0.0f, 0.0f};
constexpr std::array<float, 3> offsets = {90.0f, 180.0f, -90.0f};  // degrees off the heading
constexpr int maxTrialCycles = 500;                                // 10 s
constexpr double turnTolerance = 10.0;                             // degrees
constexpr double tabTolerance = 5.0;                               // degrees

// Scores, in seconds of the trial and seconds of penalty.
constexpr double fallPenalty = 60.0;
constexpr double undonePenalty = 15.0;  // plus a second per 18 degrees still to turn
constexpr double turnErrorFree = 8.0;   // degrees of final error that cost nothing, a margin below the limit
constexpr double perErrorDegree = 2.0;
constexpr double perDriftMetre = 5.0;
constexpr double perBallMetre = 10.0;
constexpr double perBallOffDegree = 0.1;
constexpr double pairTurnFree = 8.0;  // degrees, a margin below the limit of 10
constexpr double perPairTurnDegree = 2.0;

// Quantities in the order of the parameter tables below.
enum Quantity { speed, xTorso, yTorso, zTorso, lift, yaw, sideways, quantities };

// Bounds around the first working profiles; wider ones (gains to 150, lifts to 25 mm) found
// profiles that won a lucky evaluation and fell in every third trial.
constexpr std::array<SearchParameter, quantities> turnParameters = {{
    {"speed", 40.0, 120.0, 60.0},
    {"Xtorso", 0.0, 40.0, 10.0},
    {"Ytorso", -10.0, 10.0, 0.0},
    {"Ztorso", -70.0, -50.0, -60.0},
    {"lift", 5.0, 16.0, 10.0},
    {"RotZ", -8.0, -2.0, -3.0},
    {"Yankle", -40.0, 40.0, 5.0},
}};

constexpr std::array<SearchParameter, quantities> tabParameters = {{
    {"speed", 20.0, 80.0, 40.0},
    {"Xtorso", 0.0, 40.0, 10.0},
    {"Ytorso", -10.0, 10.0, 0.0},
    {"Ztorso", -70.0, -50.0, -60.0},
    {"lift", 5.0, 16.0, 10.0},
    {"RotZ", -4.0, -1.0, -2.0},
    {"Yankle", 0.0, 15.0, 5.0},
}};

std::string number(double value) {
    std::array<char, 32> digits{};
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 2);
    return std::string(digits.data(), written.ptr);
}

std::string fourTimes(const std::string& item) { return item + ' ' + item + ' ' + item + ' ' + item; }

// Writes the profile into the in-process configuration, which the skills read every cycle.
void setProfile(std::string_view file, std::string_view group, std::span<const double> x) {
    ConfigGroup& profile = config[file][group];
    profile.add("speed", number(x[speed]));
    profile.add("Xtorso", number(x[xTorso]));
    profile.add("Ytorso", number(x[yTorso]));
    profile.add("Ztorso", number(x[zTorso]));
    profile.add("Zankle",
                number(x[lift]) + ' ' + number(x[lift]) + ' ' + number(-x[lift]) + ' ' + number(-x[lift]));
    profile.add("RotZ", fourTimes(number(x[yaw])));
    profile.add("Yankle", fourTimes(number(x[sideways])));
}

double turnScore(const TurnOutcome& o) {
    if (o.fell)
        return fallPenalty;
    if (!o.done)
        return undonePenalty + o.errorDeg / 18.0;
    return o.seconds + perErrorDegree * std::max(0.0, o.errorDeg - turnErrorFree) + perDriftMetre * o.driftM;
}

double tabScore(const TurnOutcome& o) {
    if (o.fell)
        return fallPenalty;
    if (!o.done)
        return undonePenalty + o.errorDeg / 18.0;
    return o.seconds + perBallMetre * o.ballMovedM + perBallOffDegree * o.ballBearingDeg +
           perErrorDegree * std::max(0.0, o.errorDeg - tabTolerance) +
           perPairTurnDegree * std::max(0.0, o.pairTurnDeg - pairTurnFree);
}

template <typename Trial, typename Score>
double meanScore(int runs, Trial&& trial, Score&& score) {
    double sum = 0.0;
    int count = 0;
    for (int r = 0; r < runs; ++r) {
        for (const float offset : offsets) {
            sum += score(trial(offset));
            ++count;
        }
    }
    return sum / count;
}

// What the drill's trials give on one profile over checkRuns runs.
struct Check {
    double score = 0.0;  // mean
    Samples seconds;
    Samples error;
    Samples pairTurn;
    bool held = true;  // every trial done, without a fall, within the pair-turn limit
};

template <typename Trial, typename Score>
Check check(Trial&& trial, Score&& score, double pairTurnLimit) {
    Check c;
    int count = 0;
    for (int r = 0; r < checkRuns; ++r) {
        for (const float offset : offsets) {
            const TurnOutcome o = trial(offset);
            std::cerr << "  trial " << offset << ": done " << o.done << " fell " << o.fell << " s "
                      << o.seconds << " err " << o.errorDeg << " drift " << o.driftM << " pair "
                      << o.pairTurnDeg << " ball " << o.ballMovedM << " off " << o.ballBearingDeg
                      << " unsettled " << o.unsettled << " score " << score(o) << '\n';
            c.score += score(o);
            ++count;
            c.seconds.add(o.seconds);
            c.error.add(o.errorDeg);
            c.pairTurn.add(o.pairTurnDeg);
            c.held = c.held && o.done && !o.fell && o.pairTurnDeg <= pairTurnLimit;
        }
    }
    c.score /= count;
    return c;
}

// The search; then the candidates that scored best run the drill's trials checkRuns times more
// each, since one evaluation is a noisy measure, and the best mean of those is the result.
template <typename Trial, typename Score>
bool searchAndCheck(Session& session, Figures& figures, std::span<const SearchParameter> parameters,
                    std::string_view file, std::string_view group, Trial&& trial, Score&& score,
                    double pairTurnLimit) {
    session.open(start);
    session.send(trainer::playMode("PlayOn"));
    const std::vector<Evaluation> evaluated =
        searchProfile(parameters, evaluations, seed, [&](std::span<const double> x) {
            setProfile(file, group, x);
            return meanScore(runsPerEvaluation, trial, score);
        });
    figures.add("seed", static_cast<int>(seed));
    figures.add("evaluations", static_cast<int>(evaluated.size()));
    figures.add("search_best_score", evaluated.front().score);

    // The best evaluated profiles, and the start profile (candidate 0) to beat.
    std::vector<std::vector<double>> candidates;
    candidates.emplace_back();
    for (const SearchParameter& p : parameters)
        candidates.back().push_back(p.start);
    for (std::size_t i = 0; i < std::min(bestEvaluated, evaluated.size()); ++i)
        candidates.push_back(evaluated[i].x);
    std::size_t chosen = 0;
    Check best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        setProfile(file, group, candidates[i]);
        Check c = check(trial, score, pairTurnLimit);
        std::cerr << "candidate " << i << ": mean of " << checkRuns << " runs " << c.score << '\n';
        if (i == 0 || c.score < best.score) {
            chosen = i;
            best = std::move(c);
        }
    }
    setProfile(file, group, candidates[chosen]);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        figures.add("best_" + std::string(parameters[i].name), candidates[chosen][i]);
    figures.add("best_candidate", static_cast<int>(chosen));
    figures.add("best_mean_score", best.score);
    figures.add("best_s_worst", best.seconds.worst());
    figures.add("best_err_worst_deg", best.error.worst());
    figures.add("best_pair_worst_deg", best.pairTurn.worst());
    return best.held;
}

}  // namespace

bool turnSearchDrill(Session& session, Figures& figures) {
    return searchAndCheck(
        session, figures, turnParameters, "Turn", "turn",
        [&](float offset) { return turnOnTheSpot(session, start, offset, turnTolerance, maxTrialCycles); },
        turnScore, 180.0);
}

bool tabSearchDrill(Session& session, Figures& figures) {
    return searchAndCheck(
        session, figures, tabParameters, "TAB", "TAB",
        [&](float offset) { return turnAroundBall(session, start, offset, tabTolerance, maxTrialCycles); },
        tabScore, 10.0);
}

}  // namespace drill
