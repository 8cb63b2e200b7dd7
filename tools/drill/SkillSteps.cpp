/*
 * Runs the player's own stance and get-up skills as loops over session.step(), which hands a
 * callback the agent for one cycle. The callbacks leave their results in captured locals that the
 * loops read right after the step, so a callback has to run before step() returns. A get-up counts
 * as successful only when the skill has reported done and the session's torso pose then stays off
 * the ground long enough.
 */
#include "drill/SkillSteps.h"

#include "drill/Measure.h"

#include "BasicAction/Reset.h"
#include "BasicAction/StandUp.h"
#include "Decision/Actions.h"
#include "WorldModel/WorldModel.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;  // s, one server cycle
constexpr int retryCycles = 50;        // 1 s lying after a stand-up's report, before the next one
// The last stage of the get-ups from the front and from the back: the stance.
constexpr int frontStanceStage = 4;
constexpr int backStanceStage = 5;

// Each get-up counts its stages in its own field, so the type has to match before the number means
// anything. A flip gives false.
bool inStanceStage(const StandUp& standUp) {
    return (standUp.type == AT_STANDUP_FRONT && standUp.standUpFState == frontStanceStage) ||
           (standUp.type == AT_STANDUP_BACK && standUp.standUpBState == backStanceStage);
}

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

double getUp(Session& session, int maxCycles, int standCycles, bool again, double* stanceSeconds,
             const std::function<void()>& afterCycle) {
    bool chosen = false;
    bool up = false;
    int standing = 0;
    int stillLying = 0;
    double stoodAt = -1;
    int stanceFrom = -1;  // the cycle the stance stage began
    std::string stages;   // when each stage began, for the log
    int lastStage = -1;
    ActionType lastType = AT_NONE;
    for (int i = 0; i < maxCycles && standing < standCycles; ++i) {
        // A stand-up that reported done with the robot still on the ground: chosen again.
        if (again && stillLying >= retryCycles) {
            // Clearing chosen makes the next step pick the get-up afresh from the current fall
            // direction; clearing up ends the stance hold, which would otherwise return before the
            // stand-up runs.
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
            // Read before ChangeAction, so that the flip test applies to the action that ran in
            // this cycle even if the call moves standUp on to another type. A finished flip leaves
            // the robot lying and must not count as up.
            const ActionType running = standUp.type;
            up = agent.actions->ChangeAction(&standUp) && running != AT_FLIP;
            if (stanceFrom < 0 && inStanceStage(standUp))
                stanceFrom = i;
            const int stage = standUp.type == AT_STANDUP_FRONT  ? standUp.standUpFState
                              : standUp.type == AT_STANDUP_BACK ? standUp.standUpBState
                                                                : standUp.flipState;
            if (stage != lastStage || standUp.type != lastType) {
                const TorsoPose torso = session.torso();
                char text[64];
                std::snprintf(text, sizeof text, " %d@%.2f(up %.2f, %.2f m)", stage, (i + 1) * cycleSeconds,
                              static_cast<double>(torso.upright), static_cast<double>(torso.z));
                stages += text;
                lastStage = stage;
                lastType = standUp.type;
            }
            // With the stance stage first seen at i = 100 and done reported at i = 149, this gives
            // (150 - 100) * 0.02 = 1 s. Without a stance stage the caller's value stays untouched.
            if (up && stanceSeconds != nullptr && stanceFrom >= 0)
                *stanceSeconds = (i + 1 - stanceFrom) * cycleSeconds;
        });
        if (afterCycle)
            afterCycle();
        const bool lying = fallen(session.torso());
        // Only an unbroken run of upright cycles counts. With standCycles 3 and the robot upright
        // from i = 10, the loop ends after i = 12 and the result is 11 * 0.02 = 0.22 s, the start
        // of the run; a lying cycle in between restarts the count and the next upright one
        // overwrites stoodAt.
        standing = up && !lying ? standing + 1 : 0;
        stillLying = up && lying ? stillLying + 1 : 0;
        if (standing == 1)
            stoodAt = (i + 1) * cycleSeconds;
    }
    std::cerr << "get-up stages" << stages << ", standing from " << stoodAt << " s\n";
    if (standing >= standCycles)
        return stoodAt;
    const StandUp& standUp = *session.player().agent().standUp;
    std::cerr << "not up: " << (standUp.type == AT_STANDUP_FRONT ? "front" : "back") << " get-up in stage "
              << (standUp.type == AT_STANDUP_FRONT ? standUp.standUpFState : standUp.standUpBState)
              << (up ? ", reported done" : "") << (fallen(session.torso()) ? ", lying" : ", on its feet")
              << "\n";
    return -1;
}

}  // namespace drill
