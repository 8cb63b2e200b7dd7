#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "BasicAction/Dive.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SeeBall.h"
#include "Decision/Actions.h"
#include "Decision/Decision.h"
#include "WorldModel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;  // s, one server cycle
constexpr int goalkeeperNumber = 1;
constexpr Pose keeperPlace{-14.3f, 0.0f, 0.0f};  // its formation place, facing the field

// The shots: from 5 to 10 m out of the goal line and |y| < 1, towards a point of the goal line,
// three in four inside the mouth and every fourth wide of a post. The same seed gives the same
// twenty shots.
constexpr int shots = 20;
constexpr std::uint32_t shotSeed = 17;
constexpr float goalLineX = -15.0f;                        // m
constexpr float mouthHalfWidth = 1.05f;                    // m, the posts' y
constexpr float ballRadius = 0.042f;                       // m
constexpr float goalHeight = 0.8f;                         // m, the crossbar
constexpr float shotNearest = 5.0f, shotFarthest = 10.0f;  // m from the goal line
constexpr float shotSpread = 1.0f;                         // m, |y| of the shot's start below it
constexpr float onTargetAim = 0.85f;                       // m, |y| of an aim inside the mouth
constexpr float wideAimNear = 1.35f, wideAimFar = 1.8f;    // m, |y| of an aim wide of a post
// The rolling ball loses its speed over about 0.675 s of its start speed's travel (the real
// server's ball: a shot at 7.5 m/s rolls 5.1 m): the shot is as fast as it takes to reach the goal
// line, plus what it still has there.
constexpr float rollSeconds = 0.675f;                          // s
constexpr float arrivalSlowest = 1.5f, arrivalFastest = 4.0f;  // m/s at the goal line
constexpr int wideEvery = 4;

constexpr int stanceCycles = 150;        // at most, to take the plain stance
constexpr int uprightCycles = 10;        // before kick-off, after the trainer's move
constexpr int settleCycles = 150;        // the keeper watches the ball at rest before the shot, s * 50
constexpr int shotCycles = 400;          // at most, from the shot to the ball's rest or a goal
constexpr int restCycles = 25;           // the ball is at rest once it stayed this long
constexpr float restWithin = 0.01f;      // m
constexpr float fieldHalfWidth = 10.0f;  // m, out of play beyond
constexpr float fieldHalfLength = 15.0f;
// A dive that has not reported its end this long after its stay-down time and the side dive's
// wait for its fall is endless.
constexpr int endlessMargin = 100;  // cycles

// The ball at rest in front of the keeper inside the goal area, within reach of a side dive:
// each round the keeper stands afresh, as after a get-up.
constexpr int restRounds = 3;
constexpr float restBallX = -14.1f, restBallY = 0.6f;  // m
constexpr int restWatchCycles = 300;

// Where the shot's straight path crosses the goal line, y in m.
float crossingY(float x0, float y0, float vx, float vy) { return y0 + vy * (goalLineX - x0) / vx; }

struct Shot {
    float x = 0, y = 0;    // m, the start
    float vx = 0, vy = 0;  // m/s
    bool onTarget = false;
};

class ShotMaker {
public:
    Shot next(int index) {
        Shot shot;
        shot.x = goalLineX + between(shotNearest, shotFarthest);
        shot.y = between(-shotSpread, shotSpread);
        const bool wide = index % wideEvery == wideEvery - 1;
        float aim = wide ? between(wideAimNear, wideAimFar) : between(-onTargetAim, onTargetAim);
        if (wide && between(-1, 1) < 0)
            aim = -aim;
        const float dx = goalLineX - shot.x;
        const float dy = aim - shot.y;
        const float length = std::hypot(dx, dy);
        const float speed = length / rollSeconds + between(arrivalSlowest, arrivalFastest);
        shot.vx = speed * dx / length;
        shot.vy = speed * dy / length;
        shot.onTarget = std::fabs(crossingY(shot.x, shot.y, shot.vx, shot.vy)) < mouthHalfWidth - ballRadius;
        return shot;
    }

private:
    // Uniform in [lo, hi), from the generator's own output, the same with every library.
    float between(float lo, float hi) {
        const double unit = static_cast<double>(generator()) / 4294967296.0;
        return static_cast<float>(lo + (hi - lo) * unit);
    }
    std::mt19937 generator{shotSeed};
};

// As a beam after a goal leaves the goalkeeper, standing: every skill at its start, no dive.
void freshKeeper(OurPlayer& agent) {
    agent.actions->stopAction(agent.reset.get());
    Decision::anyThingToDoZero = false;
    Decision::anyThingToDoOne = false;
    Decision& de = *agent.de;
    de.diveFreeze = false;
    de.checkstandup = true;
    de.checkstandupGoalie = true;
    de.standstate = 0;
    de.standstateGoalie = 0;
}

// The keeper's head scans while it stands still, so that it sees the ball at rest before it acts.
void watch(OurPlayer& agent) {
    agent.reset->execute(0, 10, 5);
    agent.reset->init();
    agent.seeBall->SeeAll();
}

// The decision as the main loop runs it, in every play mode: after a goal it beams the keeper to
// its place, which also ends a dive under way.
void keep(OurPlayer& agent) { agent.de->decision(); }

bool latched() { return Decision::anyThingToDoZero || Decision::anyThingToDoOne; }

// The dives of one spell of goalkeeping, from the decision's latches and the ground truth.
struct DiveWatch {
    int dives = 0;
    int endless = 0;
    Samples lying;  // s from the dive's fall until it reports its end
    bool diving = false;
    int startCycle = 0;
    int limit = 0;           // cycles, after which the dive counts as endless
    int downCycle = -1;      // the first cycle the torso lay
    double fastestBall = 0;  // m per sighting: the largest ball velocity on the ground it saw

    void see(Session& session, int cycle) {
        const bool now = latched();
        const bool down = fallen(session.torso());
        if (now && !diving) {
            ++dives;
            startCycle = cycle;
            limit = Decision::freezeCycle + Dive::kSideFallLimit + endlessMargin;
            downCycle = -1;
            std::cerr << "  dive " << dives << (Decision::anyThingToDoZero ? ": centre" : ": side")
                      << ", stays down " << Decision::freezeCycle << " cycles\n";
        }
        if (diving && now && downCycle < 0 && down)
            downCycle = cycle;
        if (diving && !now) {
            std::cerr << "  dive " << dives << " ended after " << (cycle - startCycle) * cycleSeconds << " s"
                      << (downCycle >= 0 ? "" : ", never down") << "\n";
            if (downCycle >= 0)
                lying.add((cycle - downCycle) * cycleSeconds);
        }
        diving = now;
        const WorldModel& wm = session.player().model();
        // What a standing keeper makes of the ball.
        if (!now && !down)
            fastestBall =
                std::max(fastestBall, static_cast<double>(wm.ball->getVelocity().getLengthOnGround()));
    }
    // Steps the keeper until a dive under way reports its end, or counts it endless.
    void finish(Session& session, int& cycle) {
        while (diving && cycle - startCycle <= limit) {
            session.step(keep);
            see(session, ++cycle);
        }
        if (diving)
            ++endless;
        diving = false;
    }
};

// The keeper at its place, standing in the plain stance (its joints taken back from a dive's pose
// first, or it would topple again), the ball at rest at (x, y), watched for settleCycles. The
// trainer's move turns a lying robot upright without the gyroscope feeling it: a few cycles before
// kick-off, in which the player takes itself to stand upright facing +x, mend its orientation.
void setUp(Session& session, float x, float y) {
    session.send(trainer::playMode("BeforeKickOff"));
    session.step(freshKeeper);
    takeStance(session, stanceCycles);
    session.place(keeperPlace);
    takeStance(session, stanceCycles);
    session.run(uprightCycles);
    session.send(trainer::playMode("PlayOn"));
    session.send(trainer::placeBall(x, y, ballRadius));
    for (int i = 0; i < settleCycles; ++i)
        session.step(watch);
}

struct ShotResult {
    bool goal = false;
    int dives = 0;
};

ShotResult shoot(Session& session, const Shot& shot, DiveWatch& dives) {
    setUp(session, shot.x, shot.y);
    session.send(trainer::placeBall(shot.x, shot.y, ballRadius, shot.vx, shot.vy, 0.0f));
    ShotResult result;
    const int divesBefore = dives.dives;
    int cycle = 0;
    std::optional<BallPosition> anchor;
    int still = 0;
    for (; cycle < shotCycles; ++cycle) {
        session.step(keep);
        dives.see(session, cycle + 1);
        const std::optional<BallPosition> ball = session.field().ball();
        if (!ball)
            continue;
        const bool behindLine = ball->x < goalLineX - ballRadius;
        if (session.field().environment().playModeName() == "Goal_Right" ||
            (behindLine && std::fabs(ball->y) < mouthHalfWidth && ball->z < goalHeight)) {
            result.goal = true;
            break;
        }
        if (behindLine || std::fabs(ball->y) > fieldHalfWidth || ball->x > fieldHalfLength)
            break;
        if (anchor && std::hypot(ball->x - anchor->x, ball->y - anchor->y) <= restWithin) {
            if (++still >= restCycles)
                break;
        } else {
            anchor = ball;
            still = 0;
        }
    }
    ++cycle;
    dives.finish(session, cycle);
    result.dives = dives.dives - divesBefore;
    return result;
}

}  // namespace

// The goalkeeper on its line, played by the decision as in a game: twenty shots from 5 to 10 m,
// three in four at the goal mouth and every fourth wide of a post; then a ball left at rest inside
// the goal area in front of it, each time it stands afresh. Figures: saves (shots at the mouth that
// do not go in) and the save rate, goals, own goals (a wide shot that goes in), false dives (at a
// wide shot or a ball at rest), time lying per dive, endless dives. Limits: no own goal, no endless
// dive, no dive at a ball at rest.
bool keeperDrill(Session& session, Figures& figures) {
    session.open(keeperPlace, goalkeeperNumber);
    ShotMaker maker;
    DiveWatch dives;
    int onTarget = 0, saves = 0, goals = 0, ownGoals = 0, falseDives = 0, divedOnTarget = 0;
    for (int i = 0; i < shots; ++i) {
        const Shot shot = maker.next(i);
        const ShotResult r = shoot(session, shot, dives);
        onTarget += shot.onTarget ? 1 : 0;
        goals += r.goal ? 1 : 0;
        saves += shot.onTarget && !r.goal ? 1 : 0;
        ownGoals += !shot.onTarget && r.goal ? 1 : 0;
        falseDives += shot.onTarget ? 0 : r.dives;
        divedOnTarget += shot.onTarget && r.dives > 0 ? 1 : 0;
        std::cerr << "shot " << i + 1 << " from (" << shot.x << ", " << shot.y << ") at "
                  << std::hypot(shot.vx, shot.vy) << " m/s to y "
                  << crossingY(shot.x, shot.y, shot.vx, shot.vy)
                  << (shot.onTarget ? " (on target)" : " (wide)") << ": " << (r.goal ? "goal" : "no goal")
                  << ", " << r.dives << " dive(s)\n";
    }

    DiveWatch resting;
    for (int round = 0; round < restRounds; ++round) {
        setUp(session, restBallX, restBallY);
        int cycle = 0;
        for (; cycle < restWatchCycles; ++cycle) {
            session.step(keep);
            resting.see(session, cycle + 1);
        }
        resting.finish(session, cycle);
    }
    std::cerr << "ball at rest at (" << restBallX << ", " << restBallY << "): " << resting.dives
              << " dive(s) in " << restRounds << " rounds, fastest ball seen " << resting.fastestBall
              << " m per sighting\n";

    figures.add("shots", shots);
    figures.add("on_target", onTarget);
    figures.add("saves", saves);
    figures.add("save_rate", onTarget > 0 ? static_cast<double>(saves) / onTarget : 0.0);
    figures.add("goals", goals);
    figures.add("own_goals", ownGoals);
    figures.add("dives", dives.dives);
    figures.add("dived_on_target", divedOnTarget);
    figures.add("false_dives", falseDives);
    figures.add("lying_median_s", dives.lying.median());
    figures.add("lying_worst_s", dives.lying.worst());
    figures.add("endless_dives", dives.endless + resting.endless);
    figures.add("rest_dives", resting.dives);
    figures.add("rest_ball_speed_max", resting.fastestBall);
    return ownGoals == 0 && dives.endless + resting.endless == 0 && resting.dives == 0;
}

}  // namespace drill
