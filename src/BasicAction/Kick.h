#pragma once

#include <array>

#include "BasicAction/BasicAction.h"
#include "BasicAction/KickProfile.h"
#include "Kinematics/ForwardKinematic.h"
#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

// The kicks, each a stage machine of keyframes stepped once a cycle. A keyframe either places the
// torso and both ankles as points (millimetres, the leg solver's frame) and drives both legs to the
// solved angles, or drives named joints; a stage advances when every joint it drives has arrived.
//
// - The standard kick (`unstable`): a step forward with the support foot, a weight shift onto it,
//   a wind-up of the kicking leg and a fast swing, for either foot (lateral values mirror for the
//   left foot). Geometric leg solver.
// - The second kick (`unstable1`): a right-foot kick of the set plays, and of robot type 2 through
//   `execute(KickMood, KickMood)`. Analytical leg solver; a pose it cannot solve holds the leg
//   where it is.
// - A side step (`gotoside`) and a side kick (`sideKick`) that nothing calls during play.
//
// `side` is the kicking leg (true right, false left) and `otherside` the support leg.
class Kick : public BasicAction {
public:
    Kick();
    // Setters: side is the kicking leg (true right). A quick wind-up moves the kicking hip and ankle
    // at once rather than the ankle after the hip (the kick-off, which has no time to spare).
    Kick* unstable(bool _side, bool quick = false);
    Kick* unstable1(bool _side);
    Kick* execute(bool _side);
    // Executors, one stage step a call. The standard kick is true once, in the cycle in which it
    // ends (back at stage 0, so the next call starts a new kick). The second kick is true from the
    // cycle after its swing on, still driving nothing, until resetVars starts it again.
    bool unstable();
    bool unstable1();
    // The second kick for robot type 2, the standard kick otherwise; both moods are ignored.
    bool execute(KickMood km, KickMood k);
    // Chooses the kicking leg from the side on which the ball lies (the previous leg when the ball
    // lies straight ahead) and returns it; tilts the head down when the ball is nearer than 1 m.
    bool detectFoot();
    // Looks down at the ball (the head straight ahead and tilted down) and chooses the kicking leg
    // with detectFoot from the first vision cycle that shows the ball with the head there, not from
    // an older belief; after a second without such a sighting, from the belief. True in the cycle
    // the leg is chosen (`side` holds it), false while it waits.
    bool footFromSighting();
    // Drives every joint with the gain (percent) towards the standard kick's start pose (all
    // straightened, as the kick's first stages drive them before the weight shift) and takes the
    // standing tilt there, without starting a kick; true once the pose is reached. A kick started
    // from this pose goes on to the weight shift in its second cycle.
    bool holdStartPose(float gain);
    // The ball's offset class: always close in x and in y.
    void detectkick(KickMood& km, KickMood& k);
    // Nothing calls these two during play. The side step always returns false; it rests in its last
    // stage. The side kick is true once its second keyframe is reached.
    bool gotoside();
    bool sideKick();
    // Both kicks back to stage 0 with the right leg kicking; `l`, `sideState` and `gtside` stay.
    void resetVars();

    int r = 0;             // read by nothing
    int l = 0;             // cycles of the second kick's swing so far; never reset
    int standupstate = 0;  // read by nothing
    bool otherside = false;
    Vector torso;                 // torso point of the current keyframe, mm
    std::array<Vector, 2> ankle;  // ankle points of the current keyframe by leg (0 left, 1 right), mm
    int teststate = 0;            // read by nothing
    int stableState = 0;          // stage of the standard kick
    int kickstate = 1;            // read by nothing
    int unStableState1 = 0;       // stage of the second kick
    int sideState = 0;            // stage of the side kick
    int gtside = 1;               // stage of the side step
    ForwardKinematic FW;          // not used
    ActionType type = AT_NONE;
    KickProfile profile;       // the searched numbers
    bool side = true;          // kicking leg
    bool quickWindUp = false;  // the standard kick's wind-up moves its hip and ankle together
    int sightingCycles = 0;    // cycles footFromSighting has waited for the current choice

    using LegAngles = InverseKinematic::LegAngles;
    // Degrees the torso leans forward and to its left, by the gyroscope's orientation.
    struct Tilt {
        float forward = 0;
        float left = 0;
    };
    LegAngles supportPose{};  // degrees, the support leg's one-leg pose of the running kick
    // The gyroscope's rotation of the torso standing on both feet before the weight shift: the
    // balance leans the torso against this, so that the gyroscope's own error in where upright is
    // falls out.
    Matrix<4, 4> standing = identity();
    bool standingTaken = false;  // the second kick has taken `standing` at its start
    int settledCycles = 0;       // cycles the second kick has settled in the plain stance

private:
    enum class Solver { geometric, analytical };
    // Degrees the support ankle turns by per degree the torso leans off its aim: pitch forward and
    // back, roll sideways; and where the lean comes from: the hip leans the torso alone, the ankle
    // the whole body over the foot.
    struct Balance {
        float pitch = 0;
        float roll = 0;
        bool leanAtAnkle = false;
    };

    // Stores a keyframe: the torso, the kicking leg's ankle and the support leg's ankle.
    void setKeyframe(const Vector& torsoPoint, const Vector& kickingAnkle, const Vector& supportAnkle);
    // Both legs' sensed angles, so that a solve that fails holds the pose.
    void holdLegs(LegAngles& kicking, LegAngles& support) const;
    // Solves both legs for the stored keyframe; a leg without a solution keeps its angles.
    void solveLegs(Solver solver, LegAngles& kicking, LegAngles& support);
    // For each joint 1 to 6 in the set `joints` (bit j for joint j), the kicking leg's joint j and then the
    // support leg's to the solved angles; true when all of them have arrived.
    bool driveLegs(const LegAngles& kicking, const LegAngles& support, float gain, unsigned joints);
    // Stores a keyframe, solves it and drives both legs' joints 1 to 6 with tolerance 3.
    bool solverStage(Solver solver, const Vector& torsoPoint, const Vector& kickingAnkle,
                     const Vector& supportAnkle, float gain);
    // The support leg's one-leg pose, stored by the weight shift and held from then on, with its
    // ankle turned so that the torso leans `lean` degrees forward and not sideways.
    bool holdSupport(float lean, float gain, Balance by);
    // Another pose of the support leg, balanced and driven as holdSupport does.
    bool holdPose(LegAngles pose, float lean, float gain, Balance by);
    // Drives the support leg's joints 1 to 6 to the pose with tolerance 0, since a tolerance lets
    // each joint that carries the body sag by as much; true when each is within the solver
    // stages' tolerance.
    bool driveSupport(const LegAngles& pose, float gain);
    void balance(LegAngles& support, float lean, Balance by) const;
    // The torso's tilt from how it stood (`standing`), by the gyroscope.
    Tilt torsoTilt() const;
    static Matrix<4, 4> identity();
    // A solver stage whose support leg is balanced as holdSupport balances it.
    bool balancedStage(Solver solver, const Vector& torsoPoint, const Vector& kickingAnkle,
                       const Vector& supportAnkle, float gain, float lean, Balance by);
    Balance standardBalance() const { return {profile.pitchBalance, profile.rollBalance}; }
    Balance secondBalance() const { return {profile.secondPitchBalance, profile.secondRollBalance, true}; }
    // The head straight ahead and tilted down at the ball, and still.
    void holdHead();
    // Every leg and arm joint to the plain stance with no tolerance; its first cycle counts the
    // controllers' repeats afresh.
    void settleInStance();
    bool swing(float x, float y, float z, float hipPitch, float gain);
    bool swing1();
};
