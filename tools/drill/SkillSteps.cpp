#include "drill/SkillSteps.h"

#include "drill/Measure.h"

#include "BasicAction/Reset.h"
#include "BasicAction/StandUp.h"
#include "Decision/Actions.h"
#include "WorldModel/WorldModel.h"

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;  // s, one server cycle
constexpr int retryCycles = 50;        // 1 s lying after a stand-up's report, before the next one

}  // namespace

bool holdStance(OurPlayer& agent) {
    agent.reset->execute(0, 10, 5);
    return agent.reset->init();
}

bool takeStance(Session& session, int maxCycles) {
    for (int i = 0; i < maxCycles; ++i) {
        bool done = false;
        session.step([&](OurPlayer& agent) { done = holdStance(agent); });
        if (done)
            return true;
    }
    return false;
}

void standAt(Session& session, const Pose& pose, int stanceCycles) {
    takeStance(session, stanceCycles);
    session.place(pose);
    takeStance(session, stanceCycles);
}

double getUp(Session& session, int maxCycles, int standCycles, bool again,
             const std::function<void()>& afterCycle) {
    bool chosen = false;
    bool up = false;
    int standing = 0;
    int stillLying = 0;
    double stoodAt = -1;
    for (int i = 0; i < maxCycles && standing < standCycles; ++i) {
        // A stand-up that reported done with the robot still on the ground: chosen again.
        if (again && stillLying >= retryCycles) {
            chosen = false;
            up = false;
            stillLying = 0;
        }
        session.step([&](OurPlayer& agent) {
            if (up) {
                holdStance(agent);
                return;
            }
            StandUp& standUp = *agent.standUp;
            if (!chosen) {
                agent.WM->isFall();
                if (agent.WM->fall == FALL_FRONT)
                    standUp.front();
                else if (agent.WM->fall == FALL_BACK)
                    standUp.back();
                else
                    standUp.flip();
                chosen = true;
            }
            const ActionType running = standUp.type;
            up = agent.actions->ChangeAction(&standUp) && running != AT_FLIP;
        });
        if (afterCycle)
            afterCycle();
        const bool lying = fallen(session.torso());
        standing = up && !lying ? standing + 1 : 0;
        stillLying = up && lying ? stillLying + 1 : 0;
        if (standing == 1)
            stoodAt = (i + 1) * cycleSeconds;
    }
    return standing >= standCycles ? stoodAt : -1;
}

}  // namespace drill
