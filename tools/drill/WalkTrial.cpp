#include "drill/WalkTrial.h"

#include "drill/Measure.h"
#include "drill/Trainer.h"
#include "drill/WalkProfile.h"

#include "BasicAction/OmniWalk.h"
#include "BasicAction/Reset.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"

#include <cmath>
#include <iostream>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;
// m, believed ground distance to the target: the distance at which the roles' walks end.
constexpr double arrivedWithin = 0.5;
constexpr int walkLimitCycles = 3000;  // 60 s
constexpr int beliefCycles = 25;       // after the settling, for the belief to follow the move
constexpr int stopCycles = 300;        // at most, for the walk to end its step, slow and take the stance
constexpr int settleCycles = 50;       // the stance held once reached, still watched for a fall
constexpr int unwindCycles = 30;       // every joint back towards 0 before the trainer moves it

// The commands of the walk planner's steering walks.
constexpr float forwardSpeed = 1.0f;
constexpr double forwardTolerance = 20.0;   // degrees
constexpr float backwardTolerance = 20.0f;  // degrees
constexpr float backwardSpeed = 0.8f;
constexpr float sidewaysTolerance = 25.0f;  // degrees
constexpr int walkingMode = 0;

// The stance the arbiter is asked for once the walk has arrived (it takes the forward-walk one).
constexpr int stanceMode = 0;
constexpr int stanceHipGain = 10;  // percent
constexpr int stanceGain = 5;      // percent
// The speed ramp the arbiter's end of a walk slows to before it takes the stance:
// WALKFALLS_STOP_RAMP_PCT percent, by default the arbiter's own.
float stoppingSpeed() {
    const float own = Actions().stoppingSpeed;
    return static_cast<float>(
               environmentNumber("WALKFALLS_STOP_RAMP_PCT", static_cast<int>(std::lround(own * 100)))) /
           100.0f;
}

constexpr float uprightEnough = 0.9f;  // cosine of the torso's tilt while it still stands
constexpr double rampRounding = 1e-6;  // the arbiter's: a ramp this close to its speed is down

void requestWalk(OurPlayer& agent, SteeringWalk walk, const Vector& target) {
    Walk& facade = *agent.walk;
    switch (walk) {
    case SteeringWalk::forward:
        agent.actions->ChangeAction(facade.omniWalk(target, forwardSpeed, forwardTolerance, walkingMode));
        break;
    case SteeringWalk::backward:
        agent.actions->ChangeAction(facade.omniBackWalk(target, backwardTolerance, backwardSpeed));
        break;
    case SteeringWalk::sideways:
        agent.actions->ChangeAction(facade.omniSideWalk(target, sidewaysTolerance));
        break;
    }
}

const char* walkName(SteeringWalk walk) {
    switch (walk) {
    case SteeringWalk::forward:
        return "forward";
    case SteeringWalk::backward:
        return "backward";
    case SteeringWalk::sideways:
        return "sideways";
    }
    return "?";
}

}  // namespace

TrialResult runWalkTrial(Session& session, const WalkTrial& trial) {
    // Whatever the last trial left (a fall, a step half done): every joint back towards 0, then a
    // fresh arbiter and every skill at its start. The gyroscope does not see the trainer's move:
    // before kick-off the player takes its torso as upright again, and its heading from vision.
    // The game time starts again, so that a long run of trials never reaches the game's end.
    session.send(trainer::playMode("BeforeKickOff"));
    session.send(trainer::gameTime(0.0f));
    for (int i = 0; i < unwindCycles; ++i)
        session.step([](OurPlayer& agent) { agent.actions->stopAction(agent.reset.get()); });
    session.place(trial.start);
    OurPlayer& player = session.player().agent();
    player.resetAllVars();
    player.actions = std::make_unique<Actions>();
    player.actions->stoppingSpeed = stoppingSpeed();
    session.run(beliefCycles);
    session.send(trainer::playMode("PlayOn"));

    TrialResult result;
    const Vector target(trial.targetX, trial.targetY, 0.0f);
    const float startHeading = session.truePose().heading;
    int cycles = 0;
    for (; cycles < walkLimitCycles; ++cycles) {
        if (fallen(session.torso())) {
            result.fell = true;
            break;
        }
        const Pose belief = session.player().belief();
        if (std::hypot(belief.x - trial.targetX, belief.y - trial.targetY) < arrivedWithin) {
            result.arrived = true;
            break;
        }
        session.step([&](OurPlayer& agent) { requestWalk(agent, trial.walk, target); });
    }
    result.seconds = cycles * cycleSeconds;
    // Where the stop stands: the ramp and the step when it is asked for, the cycle the slowing
    // walk hands over to the stance, and the last upright torso before a fall.
    const OmniWalk& omni = *player.walk->_omniWalk;
    const double stopRamp = omni.p;
    const int stopStep = omni.basicWalkState;
    int slowedCycles = -1, fallCycle = -1;
    TorsoPose upright = session.torso();
    // The stance request returns the finished walk's flag while the end step runs: the stance is
    // reached once the request reports done with no end step left.
    int held = 0;
    for (int i = 0; i < stopCycles && held < settleCycles && !result.fell; ++i) {
        bool inStance = false;
        session.step([&](OurPlayer& agent) {
            inStance =
                agent.actions->ChangeAction(agent.reset->execute(stanceMode, stanceHipGain, stanceGain)) &&
                !agent.actions->endStepIsRequired;
        });
        if (slowedCycles < 0 && omni.p <= static_cast<double>(player.actions->stoppingSpeed) + rampRounding)
            slowedCycles = i;
        held = inStance || held > 0 ? held + 1 : 0;
        const TorsoPose torso = session.torso();
        result.fell = fallen(torso);
        if (result.fell)
            fallCycle = i;
        else if (torso.upright > uprightEnough)
            upright = torso;
    }
    result.settled = held >= settleCycles;
    std::cerr << "stop: ramp " << stopRamp << ", step " << stopStep << ", slowed after " << slowedCycles
              << " cycles, fell " << (fallCycle >= 0) << "\n";
    if (fallCycle >= 0) {
        // The way the torso went, against the heading it last stood with: + forward, + left.
        const TorsoPose down = session.torso();
        const double heading = upright.heading * M_PI / 180.0;
        const double dx = down.x - upright.x, dy = down.y - upright.y;
        std::cerr << "stop fall: ramp " << stopRamp << ", step " << stopStep << ", slowed after "
                  << slowedCycles << " cycles, fell after " << fallCycle << ", forward "
                  << dx * std::cos(heading) + dy * std::sin(heading) << " m, left "
                  << -dx * std::sin(heading) + dy * std::cos(heading) << " m\n";
    }
    const Pose end = session.truePose();
    result.errorM = std::hypot(end.x - trial.targetX, end.y - trial.targetY);
    result.turnDeg = std::fabs(Degree::getDeltaAngle(startHeading, end.heading));
    std::cerr << "walk " << walkName(trial.walk) << " to (" << trial.targetX << ", " << trial.targetY
              << "): arrived " << result.arrived << ", fell " << result.fell << ", settled " << result.settled
              << ", " << result.seconds << " s, error " << result.errorM << " m, turned " << result.turnDeg
              << " degrees\n";
    return result;
}

}  // namespace drill
