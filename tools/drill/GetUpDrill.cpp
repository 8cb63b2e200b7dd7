#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/StraightWalk.h"
#include "drill/Trainer.h"

#include "BasicAction/StandUp.h"
#include "WorldModel/WorldModel.h"

#include <cmath>
#include <string>

namespace drill {

namespace {

constexpr int triesPerSide = 10;
constexpr int pushCycles = 150;          // at most, for the push to lay the robot down
constexpr int restCycles = 25;           // lying still before the stand-up starts
constexpr float stillWithin = 0.005f;    // m the torso's height may change in a cycle of rest
constexpr int standUpLimitCycles = 500;  // 10 s
constexpr int holdCycles = 50;           // the stance after the stand-up, still standing at its end
constexpr double cycleSeconds = 0.02;
const Pose start{-5.0f, 0.0f, 0.0f};

// From the stance, a hip pitch of 60 degrees tips the robot onto its front; an ankle pitch of 45
// degrees onto its back.
void push(OurPlayer& agent, bool front) {
    if (front)
        agent.setBothLeg(3, 60, 100, 1);
    else
        agent.setBothLeg(5, 45, 100, 1);
}

// Stands the robot at the start in the stance and pushes it over; false when it did not come to
// rest lying.
bool layDown(Session& session, bool front) {
    standAt(session, start);
    int still = 0;
    float lastZ = session.torso().z;
    for (int i = 0; i < pushCycles + restCycles && still < restCycles; ++i) {
        session.step([&](OurPlayer& agent) { push(agent, front); });
        const TorsoPose torso = session.torso();
        still = fallen(torso) && std::fabs(torso.z - lastZ) < stillWithin ? still + 1 : 0;
        lastZ = torso.z;
    }
    return still >= restCycles;
}

struct Outcome {
    FallOrientation sensed = FALL_NONE;
    bool up = false;
    double seconds = 0;  // from the start of the stand-up to its report
};

// The stand-up the decision runs for the fall the world model senses (a side fall rolls onto the
// back first), until it reports done or 10 s have passed; up when the robot stands then and still
// after a second in the stance.
Outcome standUp(Session& session) {
    OurPlayer& player = session.player().agent();
    StandUp& skill = *player.standUp;
    Outcome outcome;
    player.WM->isFall();
    outcome.sensed = player.WM->fall;
    skill.resetVars(AT_ALL);
    if (outcome.sensed == FALL_FRONT)
        skill.front();
    else if (outcome.sensed == FALL_BACK)
        skill.back();
    else
        skill.flip();
    bool done = false;
    int cycles = 0;
    while (!done && cycles < standUpLimitCycles) {
        session.step([&](OurPlayer&) {
            if (skill.type == AT_STANDUP_FRONT)
                done = skill.init_front();
            else if (skill.type == AT_STANDUP_BACK)
                done = skill.init_back();
            else if (skill.init_flip())
                skill.back();
        });
        ++cycles;
    }
    outcome.seconds = cycles * cycleSeconds;
    bool standing = done && !fallen(session.torso());
    for (int i = 0; i < holdCycles && standing; ++i) {
        session.step([](OurPlayer& agent) { holdStance(agent); });
        standing = !fallen(session.torso());
    }
    outcome.up = standing;
    return outcome;
}

}  // namespace

// Ten falls onto the front and ten onto the back, each followed by the stand-up. Limit: at least
// 9 of 10 on each side stand up within 10 s.
bool getupDrill(Session& session, Figures& figures) {
    session.open();
    session.send(trainer::playMode("PlayOn"));
    session.wake();
    bool held = true;
    for (const bool front : {true, false}) {
        const std::string side = front ? "front" : "back";
        int tries = 0;
        int sensedRight = 0;
        int ups = 0;
        Samples times;
        for (int i = 0; i < triesPerSide; ++i) {
            if (!layDown(session, front))
                continue;
            ++tries;
            const Outcome outcome = standUp(session);
            sensedRight += outcome.sensed == (front ? FALL_FRONT : FALL_BACK) ? 1 : 0;
            if (outcome.up) {
                ++ups;
                times.add(outcome.seconds);
            }
        }
        figures.add(side + "_tries", tries);
        figures.add(side + "_sensed", sensedRight);
        figures.add(side + "_up", ups);
        figures.add(side + "_median_s", times.median());
        figures.add(side + "_worst_s", times.worst());
        held = held && tries == triesPerSide && ups >= triesPerSide - 1;
    }
    return held;
}

}  // namespace drill
