#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "Agent/OurPlayer.h"
#include "Decision/Decision.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace drill {

namespace {

constexpr int takerNumber = 11;
// The grid of start places searched for the taker, facing +x, the ball at the centre spot.
constexpr float gridXFrom = -0.30f, gridXTo = -0.10f, gridXStep = 0.025f;  // m
constexpr float gridYFrom = 0.0f, gridYTo = 0.10f, gridYStep = 0.02f;      // m
constexpr int defaultTrials = 4;         // per place; KICKOFFPLACE_TRIALS sets another number
constexpr int beforeKickOffCycles = 75;  // beamed and standing before each kick-off
constexpr int kickOffCycles = 150;       // 3 s from KickOff: the ball must have moved by then
constexpr double movedMetres = 1.0;      // a kick-off taken moves the ball at least this far
constexpr int getUpCycles = 1000;
constexpr int standCycles = 25;

int trialsPerPlace() {
    const char* text = std::getenv("KICKOFFPLACE_TRIALS");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : defaultTrials;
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

// One own kick-off with the taker beamed to (x, y): before kick-off, then 3 s from KickOff. The
// decision plays while the play mode is before kick-off or the own kick-off; once the ball has been
// touched (play on) the taker holds still, so that only its kick-off step moves the ball.
Trial kickOff(Session& session, float x, float y) {
    char place[64];
    std::snprintf(place, sizeof place, "%.3f %.3f 0", x, y);
    config["Formation"]["Beam"].add("p" + std::to_string(takerNumber), place);
    session.send(trainer::playMode("BeforeKickOff"));
    const auto decide = [](OurPlayer& agent) {
        const PlayMode mode = agent.WM->getPlayMode();
        if (mode == PM_BEFORE_KICK_OFF || mode == PM_KICK_OFF_LEFT)
            agent.de->decision();
    };
    for (int i = 0; i < beforeKickOffCycles; ++i)
        session.step(decide);
    if (fallen(session.torso())) {
        getUp(session, getUpCycles, standCycles, true);
        for (int i = 0; i < beforeKickOffCycles; ++i)
            session.step(decide);
    }
    session.send(trainer::playMode("KickOff_Left"));
    const BallPosition at = ball(session);
    Trial trial;
    for (int i = 0; i < kickOffCycles; ++i) {
        session.step(decide);
        const BallPosition b = ball(session);
        trial.moved = std::max(trial.moved, static_cast<double>(std::hypot(b.x - at.x, b.y - at.y)));
        trial.fell = trial.fell || fallen(session.torso());
    }
    return trial;
}

struct Candidate {
    float x = 0, y = 0;
    int taken = 0;  // trials that moved the ball 1 m without a fall
    double movedMedian = 0;
};

}  // namespace

// The taker's start place for the own kick-off: over a grid of places behind the ball, a few own
// kick-offs each (beamed before kick-off with the server's beam noise), scored by the kick-offs
// that moved the ball at least 1 m within 3 s without the taker falling, then by the ball's median
// distance. Figures: the best place and its score; every place on standard error. Meant for --sync.
bool kickOffPlaceSearch(Session& session, Figures& figures) {
    const int trials = trialsPerPlace();
    session.open(std::nullopt, takerNumber);
    std::vector<Candidate> all;
    for (float x = gridXFrom; x <= gridXTo + 1e-4f; x += gridXStep) {
        for (float y = gridYFrom; y <= gridYTo + 1e-4f; y += gridYStep) {
            session.send(trainer::gameTime(0.0f));
            Candidate c;
            c.x = x;
            c.y = y;
            Samples moved;
            int falls = 0;
            for (int t = 0; t < trials; ++t) {
                const Trial trial = kickOff(session, x, y);
                moved.add(trial.moved);
                falls += trial.fell ? 1 : 0;
                c.taken += trial.moved >= movedMetres && !trial.fell ? 1 : 0;
            }
            c.movedMedian = moved.median();
            std::fprintf(stderr, "kickoff-place x=%.3f y=%.3f taken=%d/%d moved_median_m=%.2f falls=%d\n", x,
                         y, c.taken, trials, c.movedMedian, falls);
            all.push_back(c);
        }
    }
    const auto better = [](const Candidate& a, const Candidate& b) {
        return a.taken != b.taken ? a.taken > b.taken : a.movedMedian > b.movedMedian;
    };
    std::sort(all.begin(), all.end(), better);
    const Candidate& best = all.front();
    figures.add("trials", trials);
    figures.add("places", static_cast<int>(all.size()));
    figures.add("best_x", best.x);
    figures.add("best_y", best.y);
    figures.add("best_taken", best.taken);
    figures.add("best_moved_median_m", best.movedMedian);
    return best.taken > 0;
}

}  // namespace drill
