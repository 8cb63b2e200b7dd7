#include "BasicAction/Kick.h"

#include <cmath>
#include <initializer_list>
#include <iostream>

#include "Agent/Agent.h"
#include "BasicAction/LegHold.h"
#include "BasicAction/Reset.h"
#include "Kinematics/RobotType.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kSolvedTolerance = 3;  // degrees, joints driven to solved angles
constexpr float kNamedTolerance = 2;   // degrees, the wind-up's named joints
constexpr float kSwingTolerance = 5;   // degrees, the swing's fixed joints
// A set of leg joints by number, one bit each.
constexpr unsigned legJoints(std::initializer_list<int> numbers) {
    unsigned set = 0;
    for (const int j : numbers)
        set |= 1u << j;
    return set;
}
constexpr unsigned kAllLegJoints = legJoints({1, 2, 3, 4, 5, 6});
// The standard kick's start pose: every joint straightened to 0 degrees, gain 5 percent (the kick's
// own), tolerance 3 degrees.
constexpr float kStartAngle = 0;
constexpr float kStartGain = 5;
constexpr float kStartTolerance = 3;
constexpr float kKickTorsoHeight = -25;  // mm, torso z of the standard kick's keyframes
const Vector kSupportAhead(100, 0, 0);   // mm, the support foot's step forward
constexpr float kWindUpKnee = -132;      // degrees, the kicking knee folded
constexpr double kLevelAxis = 0.1;       // the torso's forward axis this far off vertical
constexpr int kSetDown = 18;             // stages of the standard kick after the swing
constexpr int kCentre = 19;
const Vector kSecondSupportAhead(125, 0, 0);  // mm, the second kick's support step
constexpr float kSecondOverSupport = 110;     // mm, torso x over the support foot (stage 3, the landing)
constexpr float kSecondTorsoHeight = -35;     // mm, torso z on one leg
constexpr int kSecondSetDown = 81;            // stages of the second kick after the swing
constexpr int kSecondCentre = 82;
constexpr int kSecondKickEnd = 80;           // the second kick's resting stage once the swing is through
constexpr int kLongTorsoRobotType = 2;       // leans further forward in the second kick
constexpr float kLongTorsoLean = 5;          // mm further
constexpr int kSecondSettleCycles = 25;      // the second kick settles in the plain stance this long first
constexpr float kSettleGain = 10;            // percent
const Vector kPlainStanceTorso(50, 0, -60);  // mm, the plain stance's torso over both ankles
constexpr float kStanceArmPitch = -90;       // degrees, arm joint 1 in the stance
constexpr float kStanceElbowYaw = 90;        // degrees, arm joint 3 (right; the left mirrored)
constexpr float kHeadDownRange = 1.0f;       // m, ground distance to the ball below which the head tilts down
constexpr float kHeadDownTilt = -45;         // degrees, head joint 2 looking down at a near ball
constexpr float kHeadDownGain = 90;          // percent
constexpr float kHeadTolerance = 3;          // degrees
constexpr int kSightingCycles = 50;          // at most, waiting for a vision cycle to show the ball

// Lateral (y) values carry the sign of the kicking leg: + for the right, - for the left.
float lateral(bool rightKicks) { return rightKicks ? 1.0f : -1.0f; }

// The swing of the standard kick by stage: the kicking ankle (y before the lateral sign), the
// kicking hip's pitch and the gain of the fixed joints.
struct SwingRow {
    int stage;
    float x, y, z;   // mm
    float hipPitch;  // degrees
    float gain;      // percent
};
// The rows come in pairs, the first for CLOSE_Y with y = 2 and the second for DISTANT_Y with y =
// 45. With the classes detectkick reports, the standard kick goes through stages 7, 8, 9 and 17
// and so uses the first row.
constexpr SwingRow kSwings[] = {
    {9, 207, 2, 250, 100, 100}, {10, 207, 45, 250, 100, 100}, {12, 209, 2, 205, 90, 40},
    {13, 209, 45, 205, 90, 40}, {15, 208, 2, 240, 90, 40},    {16, 208, 45, 240, 100, 40},
};

}  // namespace

Kick::Kick() = default;

Kick* Kick::unstable(bool _side, bool quick) {
    type = AT_UNSTABLE_KICK;
    side = _side;
    quickWindUp = quick;
    return this;
}

Kick* Kick::unstable1(bool _side) {
    type = AT_UNSTABLE1_KICK;
    side = _side;
    return this;
}

Kick* Kick::execute(bool _side) {
    type = AT_KICK;
    side = _side;
    return this;
}

bool Kick::execute(KickMood, KickMood) {
    return configuredRobotType() == kLongTorsoRobotType ? unstable1() : unstable();
}

bool Kick::detectFoot() {
    const WorldModel& wm = *agent->WM;
    const Vector ball = wm.ball->getGlobalPosition();
    if (ball.getDistanceOnGround(wm.getAgentPosition()) < kHeadDownRange)
        agent->setHead(2, kHeadDownTilt, kHeadDownGain, kHeadTolerance);
    const double angle = agent->WM->getAngleTo(ball);
    if (angle > 0)
        side = false;  // ball on the left
    else if (angle < 0)
        side = true;
    return side;
}

bool Kick::footFromSighting() {
    const WorldModel& wm = *agent->WM;
    const bool panned = agent->setHead(1, 0, kHeadDownGain, kHeadTolerance);
    const bool tilted = agent->setHead(2, kHeadDownTilt, kHeadDownGain, kHeadTolerance);
    // Seen in this cycle's message, whose joint angles show the head where the camera looked from.
    const bool sighted = panned && tilted && wm.ball->getLastTimeSeen() == wm.gameTime;
    if (!sighted && ++sightingCycles < kSightingCycles)
        return false;
    sightingCycles = 0;
    detectFoot();
    return true;
}

void Kick::detectkick(KickMood& km, KickMood& k) {
    km = CLOSE_X;
    k = CLOSE_Y;
}

void Kick::resetVars() {
    stableState = 0;
    unStableState1 = 0;
    side = true;
    otherside = false;
    kickstate = 1;
    standupstate = 1;
    sightingCycles = 0;
    l = 0;
    standingTaken = false;
    settledCycles = 0;
}

// The two flags index ankle as 0 and 1, so they must differ: with equal flags the kicking ankle,
// written second, would overwrite the support ankle.
void Kick::setKeyframe(const Vector& torsoPoint, const Vector& kickingAnkle, const Vector& supportAnkle) {
    torso = torsoPoint;
    ankle[otherside] = supportAnkle;
    ankle[side] = kickingAnkle;
}

void Kick::holdLegs(LegAngles& kicking, LegAngles& support) const {
    kicking = sensedLegAngles(*agent, side);
    support = sensedLegAngles(*agent, otherside);
}

// Both legs are solved against the one stored torso point, so moving that point shifts the body
// over both feet at once. The angle sets must already hold usable angles, since a failed solve may
// leave them untouched.
void Kick::solveLegs(Solver solver, LegAngles& kicking, LegAngles& support) {
    if (solver == Solver::analytical) {
        agent->solveIkLeg1(torso, ankle[side], kicking, side, 0, 0, 0);
        agent->solveIkLeg1(torso, ankle[otherside], support, otherside, 0, 0, 0);
    } else {
        agent->solveIkLeg(torso, ankle[side], kicking, side, 0, 0, 0);
        agent->solveIkLeg(torso, ankle[otherside], support, otherside, 0, 0, 0);
    }
}

bool Kick::driveLegs(const LegAngles& kicking, const LegAngles& support, float gain, unsigned joints) {
    bool arrived = true;
    for (int j = 1; j <= 6; ++j) {
        if ((joints & (1u << j)) == 0)
            continue;
        // The call stands before "&& arrived" on purpose: in the other order a single late joint
        // would short-circuit the rest, and they would get no command this cycle.
        arrived = agent->setLeg(j, side, static_cast<float>(kicking[j]), gain, kSolvedTolerance) && arrived;
        arrived =
            agent->setLeg(j, otherside, static_cast<float>(support[j]), gain, kSolvedTolerance) && arrived;
    }
    return arrived;
}

// The targets are fixed points, not increments, so repeating the call with the same arguments
// keeps driving towards one pose until it is reached.
bool Kick::solverStage(Solver solver, const Vector& torsoPoint, const Vector& kickingAnkle,
                       const Vector& supportAnkle, float gain) {
    setKeyframe(torsoPoint, kickingAnkle, supportAnkle);
    LegAngles kicking;
    LegAngles support;
    holdLegs(kicking, support);
    solveLegs(solver, kicking, support);
    return driveLegs(kicking, support, gain, kAllLegJoints);
}

// ---------------------------------------------------------------------------------------------
// The standard kick.

bool Kick::unstable() {
    otherside = !side;
    const float s = lateral(side);
    KickMood km = CLOSE_X;
    KickMood k = CLOSE_Y;
    detectkick(km, k);
    const Vector origin(0, 0, 0);
    constexpr Solver geometric = Solver::geometric;
    const KickProfile& p = profile;

    switch (stableState) {
    case 0:
        agent->reset->execute(0, 10, 5);
        stableState = 100;
        return false;
    case 100:
        if (holdStartPose(kStartGain))
            stableState = 1;
        return false;
    case 1:  // the weight moves over the support leg
        if (solverStage(geometric, Vector(30, -35 * s, -25), origin, Vector(0, 0, 15), 25))
            stableState = 2;
        return false;
    case 2:
        if (solverStage(geometric, Vector(30, -55 * s, -25), origin, Vector(0, 0, 30), 25))
            stableState = 3;
        return false;
    case 3:  // the support foot steps forward
        if (solverStage(geometric, Vector(30, 0, -25), origin, Vector(100, 0, 0), 50))
            stableState = 4;
        return false;
    case 4:  // the weight moves over the support foot and the kicking foot lifts
        if (balancedStage(geometric, Vector(p.shiftAhead, p.shiftSide4 * s, kKickTorsoHeight),
                          Vector(0, 0, p.shiftLift), kSupportAhead, p.shiftGain, p.holdLean,
                          standardBalance()))
            stableState = 5;
        return false;
    case 5:
        if (balancedStage(geometric, Vector(p.shiftAhead, p.shiftSide5 * s, kKickTorsoHeight),
                          Vector(0, 0, 25), kSupportAhead, p.shiftGain, p.holdLean, standardBalance()))
            stableState = 6;
        return false;
    case 6: {  // the wind-up: knee, then hip and ankle, one after the other
        holdSupport(p.holdLean, p.shiftGain, standardBalance());
        if (agent->setLeg(4, side, kWindUpKnee, 30, kNamedTolerance))
            stableState = 7;
        return false;
    }
    case 7: {
        holdSupport(p.holdLean, p.shiftGain, standardBalance());
        // The ankle winds up once the hip has, or, in a quick wind-up, at the same time.
        const bool hip = agent->setLeg(3, side, -25, 40, kNamedTolerance);
        const bool ankle = (hip || quickWindUp) && agent->setLeg(5, side, p.windUpAnkle, 40, kNamedTolerance);
        if (hip && ankle) {
            if (km == CLOSE_X)
                stableState = 8;
            else if (km == MEDIUM_X)
                stableState = 11;
            else if (km == DISTANT_X)
                stableState = 14;
        }
        return false;
    }
    case 8: {
        // The support leg straightens for the swing, so that the kicking foot clears the ground.
        setKeyframe(Vector(p.shiftAhead, p.shiftSide5 * s, kKickTorsoHeight + p.swingRise), ankle[side],
                    kSupportAhead);
        LegAngles kicking;
        holdLegs(kicking, supportPose);
        solveLegs(geometric, kicking, supportPose);
        supportPose[3] = p.preSwingHip;
        holdSupport(p.holdLean, p.shiftGain, standardBalance());
        if (agent->setLeg(3, otherside, p.preSwingHip, 90, kNamedTolerance)) {
            if (k == CLOSE_Y)
                stableState = 9;
            else if (k == DISTANT_Y)
                stableState = 10;
        }
        return false;
    }
    case 11:
        if (agent->setLeg(3, otherside, 40, 10, kNamedTolerance)) {
            if (k == CLOSE_Y)
                stableState = 12;
            else if (k == DISTANT_Y)
                stableState = 13;
        }
        return false;
    case 14:
        if (k == CLOSE_Y)
            stableState = 15;
        else if (k == DISTANT_Y)
            stableState = 16;
        return false;
    case kSetDown:  // the kicking foot down beside the support foot
        if (balancedStage(geometric, Vector(p.shiftAhead, p.shiftSide5 * s, kKickTorsoHeight), kSupportAhead,
                          kSupportAhead, p.landGain, p.swingLean, standardBalance()))
            stableState = kCentre;
        return false;
    case kCentre:  // the torso back between the feet
        if (solverStage(geometric, Vector(kSupportAhead.x, 0, kKickTorsoHeight), kSupportAhead, kSupportAhead,
                        p.centreGain))
            stableState = 17;
        return false;
    case 17:
        agent->reset->execute(0, 10, 5);
        stableState = 0;
        return true;
    default:
        for (const SwingRow& row : kSwings)
            if (row.stage == stableState) {
                const bool searched = row.stage == kSwings[0].stage;
                if (swing(row.x, row.y * s, row.z, searched ? p.swingHip : row.hipPitch,
                          searched ? p.swingGain : row.gain)) {
                    stableState = kSetDown;
                    std::cout << "FFFFFFFFFFFFFFFFFFFF\n";
                }
                return false;
            }
        return false;
    }
}

Matrix<4, 4> Kick::identity() {
    Matrix<4, 4> m;
    m.identityMatrix();
    return m;
}

bool Kick::holdStartPose(float gain) {
    standing = agent->WM->mySelf->getGyroRotation();
    return agent->setAll(kStartAngle, gain, kStartTolerance);
}

Kick::Tilt Kick::torsoTilt() const {
    // The torso's axes now in the frame of the torso as it stood: forward (x) and up (z).
    const Matrix<4, 4>& g = agent->WM->mySelf->getGyroRotation();
    const auto relative = [&](std::size_t i, std::size_t j) {
        return standing.get(0, i) * g.get(0, j) + standing.get(1, i) * g.get(1, j) +
               standing.get(2, i) * g.get(2, j);
    };
    const double fx = relative(0, 0);
    const double fy = relative(1, 0);
    const double across = std::hypot(fx, fy);
    if (!(across > kLevelAxis))
        return {};  // facing up or down, or not a number: nothing to lean against
    const double ux = relative(0, 2);
    const double uy = relative(1, 2);
    return {Degree::arcSin(static_cast<float>((ux * fx + uy * fy) / across)),
            Degree::arcSin(static_cast<float>((uy * fx - ux * fy) / across))};
}

void Kick::balance(LegAngles& support, float lean, Balance by) const {
    // The hip leans the torso forward by lean, or the ankle the whole body over the foot. The
    // solved pose keeps the sole parallel to the torso, so a torso that leans off that, against the
    // tilt it had on both feet, shows the sole on one of its edges: the ankle turns it back flat,
    // less pitch lowering the toes under a torso that leans back, more roll the right edge under
    // one that leans to its left.
    const Tilt now = torsoTilt();
    support[by.leanAtAnkle ? 5 : 3] += lean;
    support[5] += by.pitch * (now.forward - lean);
    support[6] += by.roll * now.left;
}

bool Kick::driveSupport(const LegAngles& pose, float gain) {
    bool arrived = true;
    for (int j = 1; j <= 6; ++j) {
        const auto target = static_cast<float>(pose[j]);
        // Asked for the same angle long enough, the controller takes a joint a few degrees off it
        // as arrived and no longer drives it; waiting for it here would wait for ever.
        const bool stopped = agent->setLeg(j, otherside, target, gain, 0);
        const float sensed = agent->bControl.getLegController(otherside, j).getCurrentAngle();
        arrived = arrived && (stopped || std::fabs(sensed - target) <= kSolvedTolerance);
    }
    return arrived;
}

bool Kick::holdSupport(float lean, float gain, Balance by) { return holdPose(supportPose, lean, gain, by); }

bool Kick::holdPose(LegAngles pose, float lean, float gain, Balance by) {
    balance(pose, lean, by);
    return driveSupport(pose, gain);
}

bool Kick::balancedStage(Solver solver, const Vector& torsoPoint, const Vector& kickingAnkle,
                         const Vector& supportAnkle, float gain, float lean, Balance by) {
    setKeyframe(torsoPoint, kickingAnkle, supportAnkle);
    LegAngles kicking;
    holdLegs(kicking, supportPose);
    solveLegs(solver, kicking, supportPose);
    bool arrived = true;
    for (int j = 1; j <= 6; ++j)
        arrived = agent->setLeg(j, side, static_cast<float>(kicking[j]), gain, kSolvedTolerance) && arrived;
    return holdSupport(lean, gain, by) && arrived;
}

void Kick::settleInStance() {
    // A stance held before may have asked for these very targets for hundreds of cycles, and a
    // controller that has repeated a target that long stops its joint anywhere within a few
    // degrees of it: the settle counts afresh, so that it reaches the stance.
    if (settledCycles == 0)
        for (const bool leg : {false, true}) {
            for (int j = 1; j <= 6; ++j)
                agent->bControl.getLegController(leg, j).restartRepeats();
            for (int j = 1; j <= 4; ++j)
                agent->bControl.getHandController(leg, j).restartRepeats();
        }
    LegAngles stance{};
    InverseKinematic().legSolver(kPlainStanceTorso, Vector(0, 0, 0), stance);
    stance[1] = 0;
    stance[6] = 0;
    for (const bool leg : {false, true}) {
        for (int j = 1; j <= 6; ++j)
            agent->setLeg(j, leg, static_cast<float>(stance[j]), kSettleGain, 0);
        agent->setHand(1, leg, kStanceArmPitch, kSettleGain, 0);
        agent->setHand(2, leg, 0, kSettleGain, 0);
        agent->setHand(3, leg, leg ? kStanceElbowYaw : -kStanceElbowYaw, kSettleGain, 0);
        agent->setHand(4, leg, 0, kSettleGain, 0);
    }
}

void Kick::holdHead() {
    agent->setHead(1, 0, kHeadDownGain, kHeadTolerance);
    agent->setHead(2, kHeadDownTilt, kHeadDownGain, kHeadTolerance);
}

bool Kick::swing(float x, float y, float z, float hipPitch, float gain) {
    // Only the kicking leg's hip roll and ankle roll come from the solver.
    setKeyframe(Vector(0, 0, 0), Vector(x, y, z), Vector(0, 0, 0));
    LegAngles kicking;
    LegAngles support;
    holdLegs(kicking, support);
    solveLegs(Solver::geometric, kicking, support);

    const bool kick = side;
    // The knee stays folded until the hip has swung past the release angle.
    const float swungHip = agent->bControl.getLegController(kick, 3).getCurrentAngle();
    const bool kneeOpens = swungHip >= profile.kneeRelease;
    bool arrived = agent->setLeg(2, kick, static_cast<float>(kicking[2]), 40, kSolvedTolerance);
    arrived = agent->setLeg(6, kick, static_cast<float>(kicking[6]), 40, kSolvedTolerance) && arrived;
    arrived = agent->setLeg(1, kick, 0, gain, kSwingTolerance) && arrived;
    arrived = agent->setLeg(3, kick, hipPitch, gain, kSwingTolerance) && arrived;
    arrived = agent->setLeg(4, kick, kneeOpens ? profile.swingKnee : kWindUpKnee, gain, kSwingTolerance) &&
              kneeOpens && arrived;
    arrived = agent->setLeg(5, kick, profile.swingAnkle, gain, kSwingTolerance) && arrived;
    // The support hip swings the torso back against the kick: it drives the kicking leg on.
    LegAngles pose = supportPose;
    pose[3] = profile.swingSupportHip;
    balance(pose, profile.swingLean, standardBalance());
    driveSupport(pose, gain);
    // Past the ball the swing is through: the landing catches the torso the support hip swung back.
    return arrived || swungHip >= profile.swingEnd;
}

// ---------------------------------------------------------------------------------------------
// The second kick: the right leg kicks, standing on the left.

bool Kick::unstable1() {
    const Vector origin(0, 0, 0);
    constexpr Solver analytical = Solver::analytical;
    constexpr bool right = true;
    constexpr bool left = false;
    const KickProfile& p = profile;
    const Balance by = secondBalance();
    // The torso over the support foot on one leg, also while the kicking foot lands.
    const Vector overSupport(kSecondOverSupport +
                                 (configuredRobotType() == kLongTorsoRobotType ? kLongTorsoLean : 0),
                             p.secondShiftSide, kSecondTorsoHeight);
    // On one leg the head must not swing about: it looks down at the ball until the kick is done.
    if (unStableState1 != kSecondKickEnd)
        holdHead();

    switch (unStableState1) {
    case 0:
        // First the plain stance, exactly: how the quick weight shift goes depends on where it starts,
        // and the stance's tolerance leaves each joint up to a few degrees off it.
        if (settledCycles < kSecondSettleCycles) {
            settleInStance();
            ++settledCycles;
            return false;
        }
        if (!standingTaken) {
            standing = agent->WM->mySelf->getGyroRotation();
            standingTaken = true;
        }
        if (solverStage(analytical, Vector(40, -42, -10), origin, Vector(0, 0, 30), p.secondShiftGain))
            unStableState1 = 1;
        return false;
    case 1:
        if (solverStage(analytical, Vector(10, -42, -10), origin, Vector(125, 0, 30), p.secondShiftGain))
            unStableState1 = 2;
        return false;
    case 2:
        if (solverStage(analytical, Vector(110, 0, -35), origin, Vector(125, 0, 0), p.secondShiftGain))
            unStableState1 = 3;
        return false;
    case 3:  // the weight over the support foot and the kicking foot lifts: the support leg holds from here
        if (balancedStage(analytical, overSupport, Vector(0, 0, 20), kSecondSupportAhead, p.secondHoldGain,
                          p.secondHoldLean, by))
            unStableState1 = 4;
        return false;
    case 4:
        holdSupport(p.secondHoldLean, p.secondHoldGain, by);
        if (agent->setLeg(4, right, -130, 30, kNamedTolerance))
            unStableState1 = 5;
        return false;
    case 5:
        holdSupport(p.secondHoldLean, p.secondHoldGain, by);
        if (agent->setLeg(3, right, -25, 40, kNamedTolerance) &&
            agent->setLeg(5, right, -40, 40, kNamedTolerance) &&
            agent->setHand(1, left, -90, 40, kNamedTolerance) &&
            agent->setHand(1, right, -90, 40, kNamedTolerance))
            unStableState1 = 6;
        return false;
    case 6: {
        // Robot type 2 first takes its kicking leg back to the leaning pose, all but the hip pitch
        // (the support leg holds that pose already).
        bool leaning = true;
        if (configuredRobotType() == kLongTorsoRobotType) {
            setKeyframe(overSupport, Vector(0, 0, 20), kSecondSupportAhead);
            LegAngles kicking;
            LegAngles support;
            holdLegs(kicking, support);
            solveLegs(analytical, kicking, support);
            for (const int j : {1, 2, 4, 5, 6})
                leaning = agent->setLeg(j, right, static_cast<float>(kicking[j]), p.secondHoldGain,
                                        kSolvedTolerance) &&
                          leaning;
        }
        // Then the support hip leans the torso forward for the swing.
        LegAngles pose = supportPose;
        if (leaning)
            pose[3] = p.secondPreSwingHip;
        holdPose(pose, p.secondHoldLean, p.secondHoldGain, by);
        if (leaning && agent->setLeg(3, left, p.secondPreSwingHip, 10, kNamedTolerance))
            unStableState1 = 7;
        return false;
    }
    case 7:
        if (swing1())
            unStableState1 = kSecondSetDown;
        return false;
    case kSecondSetDown:  // the kicking foot down beside the support foot, the torso still over it
        if (balancedStage(analytical, overSupport, kSecondSupportAhead, kSecondSupportAhead, p.secondLandGain,
                          p.secondLandLean, by))
            unStableState1 = kSecondCentre;
        return false;
    case kSecondCentre:  // the torso back between the feet
        if (solverStage(analytical, Vector(kSecondSupportAhead.x, 0, -35), kSecondSupportAhead,
                        kSecondSupportAhead, p.secondCentreGain))
            unStableState1 = kSecondKickEnd;
        return false;
    case kSecondKickEnd:
        // Done, and it stays done: a repeated request kicks no second time.
        return true;
    default:
        return false;
    }
}

bool Kick::swing1() {
    // The keyframe moves lower as the swing goes on. The lower kicking ankles are out of the
    // leg's reach: a solve that fails keeps the angles the cycle's earlier solve gave.
    const Vector lean(-35, 45, -20);
    setKeyframe(lean, Vector(100, 0, 40), Vector(-20, 0, 10));
    LegAngles A;
    LegAngles B;
    holdLegs(A, B);
    solveLegs(Solver::analytical, A, B);
    // The support leg's keyframe stays the same through the swing: solving it again gives this.
    const LegAngles supportSolved = B;
    ++l;
    A[2] = 0;
    B[2] = profile.secondSwingHipRoll;
    B[5] = profile.secondAnkleStart;
    if (l >= 4)
        B[3] = profile.secondSwingHip;
    if (l >= 5) {
        A[5] = -30;
        B[5] = profile.secondAnkleEarly;
    }
    if (l >= 7)
        A[4] = -15;
    if (l >= 10) {
        ankle[side] = Vector(100, 0, 15);
        agent->solveIkLeg1(torso, ankle[side], A, side, 0, 0, 0);
        B = supportSolved;
        A[4] = 0;
        A[5] = -35;
        B[5] = profile.secondAnkleLate;
    }
    if (l >= 12) {
        ankle[side] = Vector(100, 0, 0);
        torso = lean;
        agent->solveIkLeg1(torso, ankle[side], A, side, 0, 0, 0);
        B = supportSolved;
        A[2] = 0;
        A[4] = 0;
        A[5] = -40;
        B[2] = profile.secondSwingHipRoll;
        B[5] = profile.secondAnkleLate;
    }
    // As on one leg before the swing, the support ankle rolls the sole flat under a torso that leans
    // sideways: the swing would throw it over the support foot's outer edge.
    B[6] += profile.secondRollBalance * torsoTilt().left;
    // Once past the ball the swing is through, so that the landing catches the torso in time.
    return driveLegs(A, B, profile.secondSwingGain, kAllLegJoints) || l >= profile.secondSwingCycles;
}

// ---------------------------------------------------------------------------------------------
// The side step and the side kick.

bool Kick::gotoside() {
    otherside = !side;
    const float s = lateral(side);
    const Vector origin(0, 0, 0);
    const Vector supportForward(100, 0, 0);
    constexpr Solver geometric = Solver::geometric;
    constexpr float kGain = 25;  // percent

    switch (gtside) {
    case 1:
        if (solverStage(geometric, Vector(30, -35 * s, -25), origin, Vector(0, 0, 15), kGain))
            gtside = 2;
        break;
    case 2:
        if (solverStage(geometric, Vector(30, -55 * s, -25), origin, Vector(0, 0, 30), kGain))
            gtside = 3;
        break;
    case 3:
        if (solverStage(geometric, Vector(30, 0, -25), origin, supportForward, kGain))
            gtside = 4;
        break;
    case 4:
        if (solverStage(geometric, Vector(85, 20 * s, -25), Vector(0, 0, 25), supportForward, kGain))
            gtside = 5;
        break;
    case 5:
        if (solverStage(geometric, Vector(85, 40 * s, -25), Vector(0, 0, 25), supportForward, kGain))
            gtside = 6;
        break;
    case 6:
        // Same targets as stage 5, so arrival has to be reported in one more call before stage 7
        // takes the raised ankle 100 mm forward.
        if (solverStage(geometric, Vector(85, 40 * s, -25), Vector(0, 0, 25), supportForward, kGain))
            gtside = 7;
        break;
    case 7:
        if (solverStage(geometric, Vector(85, 40 * s, -25), Vector(100, 0, 25), supportForward, kGain))
            gtside = 8;
        break;
    case 8: {
        // The kicking leg's rolls turn the foot out instead of following the solver.
        setKeyframe(Vector(85, 80 * s, -25), Vector(180, 0, 25), supportForward);
        LegAngles kicking;
        LegAngles support;
        holdLegs(kicking, support);
        solveLegs(geometric, kicking, support);
        // The joint set applies to both legs, so leaving out 2 and 6 for the kicking leg drops
        // them for the support leg too. The next two calls send the support leg's solved values
        // separately.
        bool arrived = driveLegs(kicking, support, kGain, legJoints({1, 3, 4, 5}));
        arrived =
            agent->setLeg(2, otherside, static_cast<float>(support[2]), kGain, kSolvedTolerance) && arrived;
        arrived =
            agent->setLeg(6, otherside, static_cast<float>(support[6]), kGain, kSolvedTolerance) && arrived;
        arrived = agent->setLeg(2, side, -45, 40, kSolvedTolerance) && arrived;
        arrived = agent->setLeg(6, side, 45, 40, kSolvedTolerance) && arrived;
        if (arrived)
            gtside = 9;
        break;
    }
    case 9: {
        setKeyframe(Vector(85, 80 * s, -25), Vector(140, -80, 25), supportForward);
        LegAngles kicking;
        LegAngles support;
        holdLegs(kicking, support);
        solveLegs(geometric, kicking, support);
        // The arrival result is not needed, as no stage follows; each further call solves and
        // drives this keyframe again. Joints 2 and 6 of both legs get no new target here.
        driveLegs(kicking, support, kGain, legJoints({1, 3, 4, 5}));
        break;
    }
    default:  // stage 0 and anything else: nothing
        break;
    }
    return false;
}

bool Kick::sideKick() {
    otherside = !side;
    constexpr float kGain = 100;  // percent
    const Vector origin(0, 0, 0);
    switch (sideState) {
    case 0:
        if (solverStage(Solver::geometric, Vector(-10, -40, -20), origin, origin, kGain)) {
            std::cout << "LLLLLLLLLLLLLLLLLLLLL\n";
            sideState = 1;
        }
        return false;
    case 1:
        // sideState stays 1 after success, so another call drives the same keyframe again instead
        // of starting over from stage 0.
        if (solverStage(Solver::geometric, Vector(-10, -35, -20), origin, Vector(0, 60, 30), kGain)) {
            std::cout << "FFFFFFFFFFFFFFFFFFFF\n";
            return true;
        }
        return false;
    default:
        return false;
    }
}
