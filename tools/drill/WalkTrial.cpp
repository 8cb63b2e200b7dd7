#include "drill/WalkTrial.h"

#include "drill/Measure.h"
#include "drill/Trainer.h"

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
        held = inStance || held > 0 ? held + 1 : 0;
        result.fell = fallen(session.torso());
    }
    result.settled = held >= settleCycles;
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
