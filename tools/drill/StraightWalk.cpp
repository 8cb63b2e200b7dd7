/*
 * Walks one straight gait from a fixed start and reports how far and which way the robot really
 * went. The gaits are constants handed out by reference, so callers may keep their addresses.
 * walkStraight stands the robot up, notes the torso, runs the gait's cycle function once per step,
 * and leaves the geometry to displacement.
 */
#include "drill/StraightWalk.h"

#include "drill/Measure.h"
#include "drill/SkillSteps.h"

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

}  // namespace

const StraightGait& forwardGait() { return forward; }
const StraightGait& backwardGait() { return backward; }
const StraightGait& leftGait() { return left; }
const StraightGait& rightGait() { return right; }

// The shift is turned into the frame of the starting heading, so only the change counts, not the
// place on the field. At heading 90, a move from (0, 0) to (0, 2) is 2 m along and 0 across.
WalkResult displacement(const TorsoPose& from, const TorsoPose& to, const StraightGait& gait) {
    const double c = Degree::cos(from.heading);
    const double s = Degree::sin(from.heading);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double along = dx * c + dy * s;
    const double across = -dx * s + dy * c;
    WalkResult result;
    result.named = (gait.sideways ? across : along) * gait.sign;
    // Positive off is to the left of the way the gait is named: for the left gait, 0.3 m ahead
    // gives -0.3, for the right gait 0.3.
    result.off = (gait.sideways ? -along : across) * gait.sign;
    result.turn = Degree::getDeltaAngle(to.heading, from.heading);
    result.direction = Degree::arcTan2(static_cast<float>(across), static_cast<float>(along));
    return result;
}

WalkResult walkStraight(Session& session, const StraightGait& gait, int cycles) {
    standAt(session, start, stanceCycles);
    session.player().agent().walk->resetVars();
    const TorsoPose from = session.torso();
    bool fell = false;
    // A fall ends the walk, and the displacement then runs to where the robot was seen fallen.
    for (int i = 0; i < cycles && !fell; ++i) {
        session.step([&](OurPlayer& agent) { gait.cycle(*agent.walk); });
        fell = fallen(session.torso());
    }
    WalkResult result = displacement(from, session.torso(), gait);
    result.fell = fell;
    return result;
}

}  // namespace drill
