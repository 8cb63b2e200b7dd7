#include "drill/StraightWalk.h"

#include "drill/Measure.h"

#include "BasicAction/Reset.h"
#include "BasicAction/Walk.h"
#include "Mathematics/Degree.h"

namespace drill {

namespace {

constexpr int stanceCycles = 150;  // at most, to take the stance
const Pose start{-5.0f, 0.0f, 0.0f};

const StraightGait forward{"forward", false, 1.0f,
                           [](Walk& w) { return w.forWalk(1.0f, 1.0f, true, false)->forWalk(); }};
const StraightGait backward{"backward", false, -1.0f,
                            [](Walk& w) { return w.backWalk(-1.0f, 1.0f)->backWalk(); }};
const StraightGait left{"left", true, 1.0f, [](Walk& w) { return w.sideWalk(1.0f)->sideWalk(); }};
const StraightGait right{"right", true, -1.0f, [](Walk& w) { return w.sideWalk(-1.0f)->sideWalk(); }};

// The stance until it is reached, for stanceCycles at most.
void takeStance(Session& session) {
    for (int i = 0; i < stanceCycles; ++i) {
        bool reached = false;
        session.step([&](OurPlayer& agent) { reached = holdStance(agent); });
        if (reached)
            return;
    }
}

}  // namespace

const StraightGait& forwardGait() { return forward; }
const StraightGait& backwardGait() { return backward; }
const StraightGait& leftGait() { return left; }
const StraightGait& rightGait() { return right; }

WalkResult displacement(const TorsoPose& from, const TorsoPose& to, const StraightGait& gait) {
    const double c = Degree::cos(from.heading);
    const double s = Degree::sin(from.heading);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double along = dx * c + dy * s;
    const double across = -dx * s + dy * c;
    WalkResult result;
    result.named = (gait.sideways ? across : along) * gait.sign;
    result.off = (gait.sideways ? -along : across) * gait.sign;
    result.turn = Degree::getDeltaAngle(to.heading, from.heading);
    result.direction = Degree::arcTan2(static_cast<float>(across), static_cast<float>(along));
    return result;
}

bool holdStance(OurPlayer& agent) {
    agent.reset->execute(0, 10, 5);
    return agent.reset->init();
}

void standAt(Session& session, const Pose& pose) {
    // The stance first, where the robot lies or stands, so that it lands on its feet when placed.
    takeStance(session);
    session.place(pose);
    takeStance(session);
}

WalkResult walkStraight(Session& session, const StraightGait& gait, int cycles) {
    standAt(session, start);
    session.player().agent().walk->resetVars();
    const TorsoPose from = session.torso();
    bool fell = false;
    for (int i = 0; i < cycles && !fell; ++i) {
        session.step([&](OurPlayer& agent) { gait.cycle(*agent.walk); });
        fell = fallen(session.torso());
    }
    WalkResult result = displacement(from, session.torso(), gait);
    result.fell = fell;
    return result;
}

}  // namespace drill
