#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "WorldModel/WorldModel.h"

#include <cmath>
#include <string>

namespace drill {

namespace {

constexpr int triesPerSide = 10;
constexpr int stanceCycles = 150;      // at most, to take the stance before a try
constexpr int pushCycles = 150;        // at most, for the push to lay the robot down
constexpr int restCycles = 25;         // lying still before the stand-up starts
constexpr float stillWithin = 0.005f;  // m the torso's height may change in a cycle of rest
constexpr double limitSeconds = 10.0;  // from the start of the stand-up until the robot stands
constexpr int standCycles = 50;        // standing in the stance afterwards, counted as up
constexpr double cycleSeconds = 0.02;  // s, one server cycle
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
    standAt(session, start, stanceCycles);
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

}  // namespace

// Ten falls onto the front and ten onto the back, each followed by the get-up the decision runs
// for the fall the world model senses. Limit: at least 9 of 10 on each side stand up within 10 s.
bool getupDrill(Session& session, Figures& figures) {
    session.open();
    session.send(trainer::playMode("PlayOn"));
    session.wake();
    bool held = true;
    for (const bool front : {true, false}) {
        const std::string side = front ? "front" : "back";
        int tries = 0;
        int sensed = 0;
        int ups = 0;
        Samples times;
        Samples stance;
        for (int i = 0; i < triesPerSide; ++i) {
            if (!layDown(session, front))
                continue;
            ++tries;
            WorldModel& model = *session.player().agent().WM;
            model.isFall();
            sensed += model.fall == (front ? FALL_FRONT : FALL_BACK) ? 1 : 0;
            double stanceSeconds = -1;
            const double seconds = getUp(session, static_cast<int>(limitSeconds / cycleSeconds) + standCycles,
                                         standCycles, false, &stanceSeconds);
            if (seconds >= 0 && seconds <= limitSeconds) {
                ++ups;
                times.add(seconds);
                stance.add(stanceSeconds);
            }
        }
        figures.add(side + "_tries", tries);
        figures.add(side + "_sensed", sensed);
        figures.add(side + "_up", ups);
        figures.add(side + "_median_s", times.median());
        figures.add(side + "_worst_s", times.worst());
        figures.add(side + "_stance_median_s", stance.median());
        held = held && tries == triesPerSide && ups >= triesPerSide - 1;
    }
    return held;
}

}  // namespace drill
