#include "drill/BeliefWait.h"
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/Trainer.h"

#include "AdvancedAction/Dribble.h"
#include "BasicAction/SeeBall.h"
#include "Agent/OurPlayer.h"
#include "Decision/Actions.h"
#include "WorldModel/WorldModel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace drill {

namespace {

constexpr int dribbleCycles = 3000;  // 60 s of dribbling
constexpr double cyclesPerMinute = 3000.0;
constexpr float ballHeight = 0.042f;  // m, the ball's radius: lying on the ground
constexpr float nearBall = 0.5f;      // m, torso to ball on the ground
constexpr float ballAtFeet = 1.0f;    // m, torso to ball on the ground: the ball being dribbled
// Where the time goes: a steering walk with the ball this close to the torso walks the ball, a
// farther one walks to it; a ball that was this close and rolls beyond ballRolledAway is lost.
constexpr float withBall = 0.3f;        // m, torso to ball on the ground
constexpr float ballRolledAway = 0.6f;  // m
// Between two monitor messages the ball rolls a few centimetres at most; a longer jump is the
// referee or the trainer putting it back.
constexpr float ballJump = 1.0f;  // m
// The get-up is not built: a robot that has lain this long is put back on its feet behind the
// ball by the trainer.
constexpr int lyingCycles = 50;
constexpr float behindBall = 0.3f;  // m

const Pose start{-1.0f, 0.0f, 0.0f};   // 1 m behind the centre spot, facing +x
const Vector goal(15.0f, 0.0f, 0.0f);  // m, what play on dribbles towards

}  // namespace

// One player, the ball 1 m ahead of it at the centre spot, 60 s of what a field player does in
// play on: dribbling towards the opponents' goal. A fallen robot is put back on its feet behind
// the ball; a goal or a ball out of the field restarts from the centre. Figures: the ball's
// progress towards +x per minute, falls, the share of cycles within 0.5 m of the ball, the share
// of vision cycles with the ball within 1 m in which the player saw it. Limit: the ball moves
// towards the goal.
bool dribbleDrill(Session& session, Figures& figures) {
    session.open(start);
    session.send(trainer::playMode("PlayOn"));
    session.wake();
    session.send(trainer::placeBall(0.0f, 0.0f, ballHeight));

    // DRIBBLE_TURN_DEG and DRIBBLE_TURN_AROUND_DEG try other angles at which the walking step turns.
    if (const char* text = std::getenv("DRIBBLE_TURN_DEG"))
        session.player().agent().dribble->turnToBallBeyond = std::atof(text);
    if (const char* text = std::getenv("DRIBBLE_TURN_AROUND_DEG"))
        session.player().agent().dribble->turnAroundBeyond = std::atof(text);
    // DRIBBLE_AIM_BEYOND_M tries another distance beyond the ball at which the walk with the ball
    // heads (0: for the point itself).
    if (const char* text = std::getenv("DRIBBLE_AIM_BEYOND_M"))
        session.player().agent().dribble->aimBeyondBall = std::atof(text);
    // DRIBBLE_WALK_MODE and DRIBBLE_WALK_SPEED try another mode and speed of the steering walk.
    if (const char* text = std::getenv("DRIBBLE_WALK_MODE"))
        session.player().agent().dribble->walkMode = std::atoi(text);
    if (const char* text = std::getenv("DRIBBLE_WALK_SPEED"))
        session.player().agent().dribble->walkSpeed = static_cast<float>(std::atof(text));

    // What the decision runs in play on for a standing field player: the head scan, then the
    // dribble towards the opponents' goal.
    const auto dribble = [](OurPlayer& agent) {
        agent.seeBall->SeeAll();
        agent.dribble->execute(goal);
    };
    // The trainer's move turns the robot without the gyroscope feeling it: the player is told where
    // it stands, so that the drill does not measure a lost belief.
    const auto restart = [&](const Pose& pose) {
        session.place(pose);
        session.player().agent().resetAllVars();
        believe(session.player().agent(), pose);
    };

    // The ball in the player's own team's frame, where it dribbles towards +x.
    const auto ownBall = [&](const BallPosition& b) {
        const Pose field{b.x, b.y, 0.0f};
        return session.options().side == SIDE_RIGHT ? mirrored(field) : field;
    };

    double progress = 0.0;  // m along +x of the own frame
    int falls = 0;
    int restarts = 0;
    int near = 0;
    int lying = 0;
    int closeVision = 0;  // vision cycles with the ball within 1 m
    int closeSeen = 0;    // of them, those in which the player saw it
    // Cycles by what the arbiter runs: a steering walk with the ball or to it, a turn on the spot,
    // a turn around the ball, the end step between two of them, anything else (lying, getting up).
    int walkingWithBall = 0;
    int walkingToBall = 0;
    int turning = 0;
    int turningAround = 0;
    int endStep = 0;
    int otherwise = 0;
    int losses = 0;
    bool hadBall = false;
    const bool trace = std::getenv("DRIBBLE_TRACE") != nullptr;
    std::optional<Pose> lastBall;
    for (int i = 0; i < dribbleCycles; ++i) {
        session.step(dribble);
        const std::optional<BallPosition> seen = session.field().ball();
        if (!seen)
            throw DrillError("the scene shows no ball");
        const Pose ball = ownBall(*seen);
        if (lastBall && std::hypot(ball.x - lastBall->x, ball.y - lastBall->y) < ballJump)
            progress += ball.x - lastBall->x;
        lastBall = ball;

        if (session.field().environment().playModeName() != "PlayOn") {
            // A goal or a ball out: the trainer takes the game back to the start.
            ++restarts;
            session.send(trainer::playMode("PlayOn"));
            restart(start);
            session.send(trainer::placeBall(0.0f, 0.0f, ballHeight));
            lying = 0;
            hadBall = false;
            lastBall.reset();
            continue;
        }
        const Pose self = session.truePose();
        const float toBall = std::hypot(self.x - ball.x, self.y - ball.y);
        if (toBall < nearBall)
            ++near;
        switch (session.player().agent().actions->getNowAction().actionType) {
        case AT_OMNIWALK:
            ++(toBall < withBall ? walkingWithBall : walkingToBall);
            break;
        case AT_TURN:
            ++turning;
            break;
        case AT_TURN_AROUND_BALL:
            ++turningAround;
            break;
        case AT_ENDSTEP:
            ++endStep;
            break;
        default:
            ++otherwise;
        }
        if (trace)
            std::fprintf(stderr, "trace %d %.3f %.3f %.1f %.3f %.3f %d\n", i, self.x, self.y, self.heading,
                         ball.x, ball.y,
                         static_cast<int>(session.player().agent().actions->getNowAction().actionType));
        if (toBall < withBall) {
            hadBall = true;
        } else if (hadBall && toBall > ballRolledAway) {
            hadBall = false;
            ++losses;
        }
        if (toBall < ballAtFeet && session.player().sawVision()) {
            ++closeVision;
            const WorldModel& wm = session.player().model();
            if (wm.ball->getLastTimeSeen() == wm.gameTime)
                ++closeSeen;
        }
        if (!fallen(session.torso())) {
            lying = 0;
            continue;
        }
        if (lying++ == 0)
            ++falls;
        if (lying == lyingCycles) {
            restart(Pose{ball.x - behindBall, ball.y, 0.0f});
            lying = 0;
            lastBall.reset();
        }
    }
    const double perMinute = cyclesPerMinute / dribbleCycles;
    figures.add("progress_m_per_min", progress * perMinute);
    figures.add("falls", falls);
    figures.add("falls_per_min", falls * perMinute);
    figures.add("near_ball_share", static_cast<double>(near) / dribbleCycles);
    figures.add("close_vision_cycles", closeVision);
    figures.add("close_seen_share", closeVision > 0 ? static_cast<double>(closeSeen) / closeVision : 0.0);
    figures.add("restarts", restarts);
    const auto share = [](int cycles) { return static_cast<double>(cycles) / dribbleCycles; };
    figures.add("walk_with_ball_share", share(walkingWithBall));
    figures.add("walk_to_ball_share", share(walkingToBall));
    figures.add("turn_share", share(turning));
    figures.add("turn_around_share", share(turningAround));
    figures.add("end_step_share", share(endStep));
    figures.add("other_share", share(otherwise));
    figures.add("balls_lost", losses);
    return progress > 0.0;
}

}  // namespace drill
