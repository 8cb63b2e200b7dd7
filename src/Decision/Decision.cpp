#include "Decision/Decision.h"

#include <iostream>
#include <limits>

#include "AdvancedAction/Dribble.h"
#include "AdvancedAction/GoToBall.h"
#include "AdvancedAction/GoToKick.h"
#include "Agent/AdvancedAgent.h"
#include "BasicAction/Kick.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SeeBall.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "Mathematics/Matrix.h"
#include "Utilities/ConfigRef.h"
#include "Utilities/TextLine.h"
#include "WorldModel/WorldModel.h"

namespace {

// Read every cycle.
constinit ConfigRef uniformNumber("Agent", "Public", "UniformNumber");
constinit ConfigRef waitTimes("decision", "time", "t");  // s

constexpr float kCyclesPerSecond = 50;  // a configured time in seconds times this is cycles
constexpr int kSeparateBeams = 10;      // after a goal, separate beams while fewer were counted
constexpr int kKickOffTaker = 11;       // takes the kick-off
constexpr int kWaitingTaker = 10;       // waits in the set plays, then kicks
constexpr int kGoalKeeperNumber = 1;    // keeps goal in play on, kicks the own goal kicks

// Items of decision/time/t by set play.
constexpr int kKickInWait = 2;
constexpr int kCornerWait = 3;
constexpr int kGoalKickWait = 4;
constexpr int kOffsideWait = 5;
constexpr int kFreeKickWait = 8;
constexpr int kIllegalWait = 9;

// The plain stance: mode 0, gain of hip yaw-pitch and ankle roll, gain of the other joints (percent).
constexpr int kPlainStance = 0;
constexpr int kStanceHipAnkleGain = 10;
constexpr int kStanceGain = 5;

// Head down while waiting: head joint 2 to -45 degrees, gain 10 percent, tolerance 3 degrees.
constexpr int kTiltJoint = 2;
constexpr float kWaitTilt = -45;
constexpr float kWaitTiltGain = 10;
constexpr float kWaitTiltTolerance = 3;

// The goalkeeper's wait: within this ground distance of the ball (m) it goes behind it.
constexpr float kGoalieBallReach = 0.1f;
constexpr float kGoalieBehindBallError = 90.0f;    // degrees
constexpr float kGoalieBehindBallDistance = 0.2f;  // m

// Player 11's kick-off: from the stance it held while beamed it straightens into the standard
// kick's start pose, faster than the kick itself does (gain in percent: the kickoff drill), then
// kicks with the right foot, the ball lying ahead of it at the taker's place.
constexpr std::int32_t kKickOffStraighten = 0;
constexpr std::int32_t kKickOffKicking = 1;
constexpr float kKickOffStraightenGain = 10;
// Cycles in a row player 11 was beamed in the stance, after which it counts as placed: a walk of
// the play before has nothing left to end.
constexpr int kPlacedBeams = 10;
constexpr std::int32_t kKickOffPlayed = 200;
constexpr bool kKickOffFoot = true;  // the right foot
// The kick's wind-up moves the kicking hip and ankle at once: the ball goes 0.1 s sooner (the
// kickoff drill).
constexpr bool kKickOffQuickWindUp = true;

const Vector kOpponentGoal(15.0f, 0.0f, 0.0f);  // m

// Player 11 looking at the ball at the centre spot before kick-off, to judge where its beam put it:
// head down as the scan looks at a ball at the feet. Seen from the camera with the head down, the
// ball of a taker beamed exactly onto its place and settled in the stance lies this much nearer
// and to the right of where the place's geometry puts it (the kickoff drill with the beam noise
// off, after a second beam: 0.2025 m ahead, 0.0125 m to the right).
constexpr float kSightHeadTilt = -45;     // degrees
constexpr float kSightHeadGain = 70;      // percent
constexpr float kSightHeadTolerance = 3;  // degrees
constexpr float kCameraAhead = -0.0025f;  // m
constexpr float kCameraLeft = 0.0045f;    // m

// The set plays in which player 10 waits before it kicks; a wait starts afresh whenever the
// decision's mode turns into one of them.
bool isWaitingMode(std::int32_t mode) {
    // Our goal kick is left out because player 1 kicks there without a wait.
    return mode == MS_OUR_KICK_IN || mode == MS_OUR_CORNER || mode == MS_OUR_OFFSIDE ||
           mode == MS_OUR_FREE_KICK || mode == MS_ILLEGAL;
}

// Needed when the server's mode leaves modestate as it was: beaming then goes on exactly if the
// kept mode is one of these three.
bool beamsInMode(std::int32_t mode) {
    return mode == MS_BEFORE_KICK_OFF || mode == MS_WE_SCORED || mode == MS_THEY_SCORED;
}

}  // namespace

void Decision::decision() {
    AdvancedAgent& agent = *advancedAgent;
    WorldModel& wm = *agent.WM;
    ballPos = wm.ball->getGlobalPosition();
    ballVel = wm.ball->getVelocity();
    selfPos = wm.mySelf->getGlobalPosition();
    unum = uniformNumber->asInt();
    ourSide = wm.mySelf->getTeamSide() != SIDE_LEFT;

    // isFall runs first, every cycle: it refreshes the fall state read next.
    const bool standing = !wm.isFall() && checkstandup && wm.fall == FALL_NONE;
    const PlayMode mode = wm.getPlayMode();
    if (!standing) {
        // Placed afresh once it stands again; in the modes that beam it is beamed every cycle.
        placedBeams = 0;
        takerBeams.keepBeaming();
    }
    if (standing) {
        agent.seeBall->SeeAll();
        decideplaymode();
    } else if (mode == PM_GOAL_LEFT || mode == PM_GOAL_RIGHT) {
        // No get-up during a goal: the beam puts the robot back on its feet.
        agent.seeBall->SeeAll();
        decideplaymode();
    } else if (wm.mySelf->getAgentPost() == GOALIE && diveFreeze) {
        decideplaymode();
    } else {
        checkstandup = standup();
    }
}

void Decision::decideplaymode() {
    AdvancedAgent& agent = *advancedAgent;
    WorldModel& wm = *agent.WM;
    const PlayMode mode = wm.getPlayMode();
    const TeamSide side = wm.mySelf->getTeamSide();
    const auto own = [&](PlayMode left, PlayMode right) {
        return (mode == left && side == SIDE_LEFT) || (mode == right && side == SIDE_RIGHT);
    };
    const auto other = [&](PlayMode left, PlayMode right) {
        return (mode == left && side == SIDE_RIGHT) || (mode == right && side == SIDE_LEFT);
    };

    const std::int32_t previous = modestate;
    bool beam = false;
    if (mode == PM_BEFORE_KICK_OFF) {
        modestate = MS_BEFORE_KICK_OFF;
        beam = true;
    } else if (own(PM_KICK_OFF_LEFT, PM_KICK_OFF_RIGHT)) {
        modestate = MS_OUR_KICK_OFF;
    } else if (mode == PM_PLAY_ON) {
        modestate = MS_PLAY_ON;
    } else if (own(PM_KICK_IN_LEFT, PM_KICK_IN_RIGHT)) {
        modestate = MS_OUR_KICK_IN;
    } else if (own(PM_CORNER_KICK_LEFT, PM_CORNER_KICK_RIGHT)) {
        modestate = MS_OUR_CORNER;
    } else if (own(PM_GOAL_KICK_LEFT, PM_GOAL_KICK_RIGHT)) {
        modestate = MS_OUR_GOAL_KICK;
    } else if (own(PM_OFFSIDE_LEFT, PM_OFFSIDE_RIGHT)) {
        modestate = MS_OUR_OFFSIDE;
    } else if (mode == PM_QUIT) {
        modestate = MS_QUIT;
    } else if (own(PM_GOAL_LEFT, PM_GOAL_RIGHT)) {
        modestate = MS_WE_SCORED;
        beam = true;
    } else if (other(PM_GOAL_LEFT, PM_GOAL_RIGHT)) {
        modestate = MS_THEY_SCORED;
        beam = true;
    } else if (own(PM_FREE_KICK_LEFT, PM_FREE_KICK_RIGHT)) {
        modestate = MS_OUR_FREE_KICK;
    } else if (mode == PM_ILLEGAL) {
        modestate = MS_ILLEGAL;
    } else {
        // The other side's set plays: go on with the previous mode.
        beam = beamsInMode(modestate);
    }
    if (modestate != previous && isWaitingMode(modestate))
        waitValue = 0;
    // Every own kick-off is taken: after a goal and in the second half as in the first.
    if (modestate != previous && modestate == MS_OUR_KICK_OFF) {
        stateP = 0;
        // The stance held before the kick-off asked for the same targets for hundreds of cycles,
        // and a controller that has repeated a target that long stops its joint anywhere within a
        // few degrees of it: the straightening counts afresh, so that every joint reaches the pose.
        for (const bool leg : {false, true}) {
            for (int j = 1; j <= 6; ++j)
                advancedAgent->bControl.getLegController(leg, j).restartRepeats();
            for (int j = 1; j <= 4; ++j)
                advancedAgent->bControl.getHandController(leg, j).restartRepeats();
        }
    }
    if (beam && !beamsInMode(previous)) {
        placedBeams = 0;
        takerBeams.start();
    }
    const int number = wm.mySelf->getAgentNum();
    if (beam && number == kKickOffTaker) {
        if (modestate == MS_BEFORE_KICK_OFF) {
            // Head down at the ball at the centre spot, as the scan looks at a ball at the feet.
            const bool panned = agent.setHead(1, 0, kSightHeadGain, kSightHeadTolerance);
            const bool tilted = agent.setHead(2, kSightHeadTilt, kSightHeadGain, kSightHeadTolerance);
            // Seen from where the camera looks with the head down.
            if (wm.visionThisCycle && panned && tilted)
                sightPlace();
        } else {
            // After a goal, where the ball need not lie at the centre spot, beamed every cycle as
            // every player is; the check starts afresh before kick-off.
            takerBeams.start();
        }
        beam = takerBeams.beams();
    }
    if (beam)
        beamBlock();

    switch (modestate) {
    case MS_BEFORE_KICK_OFF:
        holdStance();
        break;
    case MS_OUR_KICK_OFF:
        if (own(PM_KICK_OFF_LEFT, PM_KICK_OFF_RIGHT)) {
            KO = true;
            if (number == kKickOffTaker)
                passKickOff();
            beamCount = 0;
            a = false;
        }
        break;
    case MS_PLAY_ON:
        angle = wm.getAngleTo(ballPos);
        distToBall = selfPos.getDistanceOnGround(ballPos);
        std::cout << (TextLine() << "dist : " << distToBall << '\n' << " angle : " << angle << '\n').text();
        if (unum == kGoalKeeperNumber)
            goalie();
        else
            agent.dribble->execute(kOpponentGoal);
        break;
    case MS_OUR_KICK_IN:
        beamCount = 0;
        a = false;
        if (number == kWaitingTaker) {
            j = kKickInWait;
            waiting();
        } else {
            roleDispatch();
        }
        break;
    case MS_OUR_CORNER:
        beamCount = 0;
        if (number == kWaitingTaker) {
            j = kCornerWait;
            waiting();
        } else {
            roleDispatch();
        }
        break;
    case MS_OUR_GOAL_KICK:
        beamCount = 0;
        a = false;
        if (number == kGoalKeeperNumber) {
            j = kGoalKickWait;
            // Stepped directly with the foot the kick last stored.
            agent.kick->unstable();
        } else {
            setPieceDispatch();
        }
        break;
    case MS_OUR_OFFSIDE:
        beamCount = 0;
        a = false;
        if (number == kWaitingTaker) {
            j = kOffsideWait;
            waiting();
        } else {
            roleDispatch();
        }
        break;
    case MS_QUIT:
        beamCount = 0;
        a = false;
        roleDispatch();
        break;
    case MS_WE_SCORED:
        goalStep();
        goalStep();
        break;
    case MS_THEY_SCORED:
        goalStep();
        break;
    case MS_OUR_FREE_KICK:
        beamCount = 0;
        a = false;
        if (number == kWaitingTaker) {
            j = kFreeKickWait;
            waiting();
        }
        roleDispatch();
        break;
    case MS_ILLEGAL:
        beamCount = 0;
        a = false;
        if (number == kWaitingTaker) {
            j = kIllegalWait;
            waiting();
        }
        setPieceDispatch();
        break;
    default:
        break;
    }
}

void Decision::beamBlock() {
    AdvancedAgent& agent = *advancedAgent;
    agent.resetAllVars();
    anyThingToDoZero = false;
    anyThingToDoOne = false;
    agent.actions->stopAction(agent.reset.get());
    // Goes out with the next message the builder sends: this cycle's own, or a separate beam.
    agent.command->setBeam(agent.formationPosition());
    beamCount += 1;
    placedBeams += 1;
}

void Decision::goalStep() {
    AdvancedAgent& agent = *advancedAgent;
    // Both beamBlock and this method raise the count. From 0, a goal of ours gives counts 1 to 3
    // in the first cycle, 4 to 6 in the second and 7 to 9 in the third, which makes six separate
    // beams; in the fourth cycle beamBlock reaches 10 and the stance takes over.
    if (beamCount < kSeparateBeams) {
        // Sent at once; the server message it consumes goes to the world model here.
        agent.sendBeam();
        beamCount += 1;
    } else {
        holdStance();
    }
}

void Decision::sightPlace() {
    const AdvancedAgent& agent = *advancedAgent;
    const WorldModel& wm = *agent.WM;
    const Vector place = agent.formationPosition();
    const Matrix<4, 4>& turn = wm.mySelf->getGyroRotation();
    const float heading = Degree::arcTan2(static_cast<float>(turn(1, 0)), static_cast<float>(turn(0, 0)));
    const float headingOff = Degree::getDeltaAngle(heading, place.getZ());
    if (wm.ball->getLastTimeSeen() != wm.gameTime) {
        const float unseen = std::numeric_limits<float>::quiet_NaN();
        takerBeams.sight(headingOff, unseen, unseen);
        return;
    }
    // The ball from the camera along the ground, in the torso's heading, against where it lies seen
    // from the place: the centre spot from there, less the camera's lead over the torso.
    const Vector& seen = wm.ball->getRelativePosition();
    const float c = Degree::cos(heading);
    const float s = Degree::sin(heading);
    const float ahead = seen.getX() * c + seen.getY() * s;
    const float left = seen.getY() * c - seen.getX() * s;
    const float pc = Degree::cos(place.getZ());
    const float ps = Degree::sin(place.getZ());
    const float placeAhead = -place.getX() * pc - place.getY() * ps - kCameraAhead;
    const float placeLeft = place.getX() * ps - place.getY() * pc - kCameraLeft;
    takerBeams.sight(headingOff, ahead - placeAhead, left - placeLeft);
}

// Steps the stance skill directly, so the arbiter neither delays it nor records it as the running
// action. The done flag is dropped, since callers simply repeat the call every cycle.
void Decision::holdStance() {
    Reset& reset = *advancedAgent->reset;
    reset.execute(kPlainStance, kStanceHipAnkleGain, kStanceGain);
    reset.init();
}

void Decision::roleDispatch() {
    switch (advancedAgent->WM->mySelf->getAgentPost()) {
    case ATTACK:
        attack();
        break;
    case DEFENCE:
        defence();
        break;
    case HALF_BACK:
        halfBack();
        break;
    case GOALIE:
        goalie();
        break;
    }
}

// Differs from roleDispatch for the goalkeeper alone, which goes to the ball to kick towards the
// opponent's goal instead of running goalie().
void Decision::setPieceDispatch() {
    if (advancedAgent->WM->mySelf->getAgentPost() == GOALIE)
        advancedAgent->goToKick->execute(kOpponentGoal);
    else
        roleDispatch();
}

bool Decision::standup() {
    advancedAgent->resetAllVars();
    anyThingToDoZero = false;
    anyThingToDoOne = false;
    // Both members go in by reference, because the get-up spans many cycles and the sequence has
    // to find its state again on the next call.
    return getUpSequence(standstate, checkstandup);
}

// Runs one cycle of a get-up, with state naming the movement and standingFlag telling whether a
// new one has to be chosen. A fall on the side, for example, picks 4; when the flip reports done,
// state becomes 3 with the flag still false, so the next call goes straight to the back get-up,
// and its end sets the flag and returns true.
bool Decision::getUpSequence(std::int32_t& state, bool& standingFlag) {
    AdvancedAgent& agent = *advancedAgent;
    if (standingFlag) {
        // Cleared at once so that the fall direction is read only on the first cycle; a reading
        // that changes during the movement cannot switch it halfway.
        standingFlag = false;
        switch (agent.WM->fall) {
        case FALL_FRONT:
            state = 2;
            break;
        case FALL_BACK:
            state = 3;
            break;
        default:
            state = 4;  // on a side: rolled onto the back first
            break;
        }
    }
    StandUp& standUp = *agent.standUp;
    switch (state) {
    case 2:
        if (agent.actions->ChangeAction(standUp.front())) {
            standingFlag = true;
            return true;
        }
        return false;
    case 3:
        if (agent.actions->ChangeAction(standUp.back())) {
            standingFlag = true;
            return true;
        }
        return false;
    case 4:
        if (agent.actions->ChangeAction(standUp.flip())) {
            standingFlag = false;
            // The result stays false after the flip, since the robot is on its back and not yet
            // up.
            state = 3;  // up from the back next
        }
        return false;
    default:
        return false;
    }
}

void Decision::waiting() {
    AdvancedAgent& agent = *advancedAgent;
    agent.setHead(kTiltJoint, kWaitTilt, kWaitTiltGain, kWaitTiltTolerance);
    waitValue += 1;
    t[j] = waitTimes.get()[j].asFloat() * kCyclesPerSecond;
    if (static_cast<float>(waitValue) >= t[j])
        agent.actions->ChangeAction(agent.kick->unstable1(true));
}

void Decision::waitingGoalie() {
    AdvancedAgent& agent = *advancedAgent;
    waitValueG += 1;
    // Both positions are fetched again, so the distance does not depend on decision() having run
    // first.
    selfPos = agent.WM->mySelf->getGlobalPosition();
    ballPos = agent.WM->ball->getGlobalPosition();
    if (selfPos.getDistanceOnGround(ballPos) < kGoalieBallReach)
        agent.goToBall->execute(kOpponentGoal, kGoalieBehindBallError, kGoalieBehindBallDistance, false);
    if (static_cast<float>(waitValueG) >= t[j])
        agent.actions->ChangeAction(agent.kick->unstable1(true));
}

bool Decision::passKickOff() {
    AdvancedAgent& agent = *advancedAgent;
    if (stateP == kKickOffStraighten) {
        // Placed by its beams, the taker has stood since: a walk of the last play on has nothing
        // left to end.
        if (placedBeams >= kPlacedBeams)
            agent.actions->endStepIsRequired = false;
        if (agent.kick->holdStartPose(kKickOffStraightenGain))
            stateP = kKickOffKicking;
    } else if (stateP == kKickOffKicking) {
        // Until the kick has begun, its start pose is held, the head too, which the scan would turn
        // away in the meantime, so that the kick's own straightening is over at once.
        if (agent.kick->stableState == 0)
            agent.kick->holdStartPose(kKickOffStraightenGain);
        // The forward step of the forward gait, which took the kick-off before, lasts four cycles and
        // then holds: the foot moves a few centimetres and the ball hardly at all.
        if (agent.actions->ChangeAction(agent.kick->unstable(kKickOffFoot, kKickOffQuickWindUp)))
            stateP = kKickOffPlayed;
    }
    return false;
}

Post Decision::decidepost() { return advancedAgent->WM->mySelf->getAgentPost(); }

int Decision::decideNumber() { return advancedAgent->WM->mySelf->getAgentNum(); }
