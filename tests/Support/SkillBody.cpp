/*
 * Stands in for the robot's body so that skills can run without a simulator. Each cycle lets the
 * controllers take the sensed joint angles, runs the skill, reads back what the controllers were
 * told to drive and moves the model's joints accordingly, then advances the game time. The skills
 * reach the agent through static pointers and keep static state, so the constructor and destructor
 * both reset these, and only one body can be in use at a time.
 */
#include "Support/SkillBody.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "AdvancedAction/Block.h"
#include "AdvancedAction/Dribble.h"
#include "AdvancedAction/Decide.h"
#include "AdvancedAction/GoToKick.h"
#include "AdvancedAction/GoToPoint.h"
#include "AdvancedAction/Pass.h"
#include "Agent/JointController.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/Dive.h"
#include "BasicAction/FeedBack.h"
#include "BasicAction/SeeBall.h"
#include "BasicAction/SideWalk.h"
#include "Decision/Actions.h"
#include "Decision/Decision.h"
#include "Mathematics/Matrix.h"
#include "Support/AgentConfig.h"
#include "Support/BoundAgent.h"
#include "Support/EffectorText.h"
#include "Utilities/Config.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kCycleSeconds = 0.02f;

// Every shipped configuration file but the agent's own, which the tests set up themselves.
void loadShippedConfiguration(int robotType) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_DIR) / "Configs")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".conf" && stem != "Agent")
            config.add(stem, entry.path().string());
    }
    // The agent's own section is filled in here, after the loop has skipped its file; robot type
    // and penalty flag are then added to it.
    setAgentConfig();
    config["Agent"]["Public"].add("Type", std::to_string(robotType));
    config["Agent"]["Public"].add("Penalty", "false");
}

void bindWorldModel(AdvancedAgent& agent) {
    // Assigning the new model destroys the old one along with its joints, so the controllers must
    // be bound again at once. Joint pointers fetched earlier are dead after this.
    agent.WM = std::make_unique<WorldModel>();
    agent.bControl.setWorldModel(agent.WM.get());
    agent.bControl.bindJoints(*agent.WM);
}

}  // namespace

// These statics outlive any single test; a skill that gains another one needs a line here, or its
// value leaks into the next test.
void resetSkillState() {
    BasicAction::agent = nullptr;
    BasicAction::inAction = AT_NONE;
    Actions::agent = nullptr;
    FeedBack::agent = nullptr;
    Dive::freezeCycle = 0;
    SeeBall::aroundState = 0;
    SeeBall::downState = 0;
    SeeBall::tof = false;
    SideWalk::resetShared();
    Block::blockCountDown = -1;
    Block::doBlockCD = -1;
    Decide::sign = 1;
    GoToPoint::b = false;
    GoToPoint::s = true;
    GoToKick::GTKstate = 1;
    GoToKick::side = true;
    GoToKick::ad = true;
    GoToKick::spotLeft = true;
    GoToKick::spotChosen = false;
    Pass::goAfter = 0.0;
    Dribble::passToTeammate = false;
    Dribble::mapsoosPos = Vector(9999.0f, 9999.0f, 9999.0f);
    Dribble::dribbleState = 0;
    Decision::advancedAgent = nullptr;
    Decision::anyThingToDoZero = false;
    Decision::anyThingToDoOne = false;
    Decision::freezeCycle = 0;
}

SkillBody::SkillBody(int robotType, int lagCycles) : lag(lagCycles) {
    // Must come before the pointers are set below, because the reset nulls them.
    resetSkillState();
    loadShippedConfiguration(robotType);
    bindWorldModel(agent);
    BasicAction::agent = &agent;
    Actions::agent = &agent;
    FeedBack::agent = &agent;
    Decision::advancedAgent = &agent;
}

// Clears the static pointers before the agent they point to is destroyed.
SkillBody::~SkillBody() { resetSkillState(); }

Joint* SkillBody::jointOf(const JointPlace& place) {
    // The side is ignored for the head, and any part that is neither head nor arm is taken as a
    // leg.
    return place.part == BodyController::kHeadPart  ? agent.WM->getHeadJoint(place.number)
           : place.part == BodyController::kArmPart ? agent.WM->getHandJoint(place.number, place.side)
                                                    : agent.WM->getLegJoint(place.number, place.side);
}

void SkillBody::cycle(const std::function<void()>& think) {
    agent.bControl.adjustJoints();
    think();

    lastDriven.clear();
    for (const std::string& name : jointOrder) {
        const JointPlace place = placeOf(name);
        const JointController* controller =
            agent.bControl.getController(place.part, place.number, place.side);
        // A controller at 0 is not driving its joint, so the joint is left out and stays where it
        // is. The stored name points into jointOrder, which outlives the entry.
        if (controller != nullptr && controller->getAngle() != 0)
            lastDriven.push_back(
                {name.c_str(), static_cast<float>(controller->getPreValue()), controller->getAngle()});
    }
    if (atSpeed) {
        for (std::size_t i = 0; i < jointOrder.size(); ++i) {
            const JointPlace place = placeOf(jointOrder[i]);
            Joint* joint = jointOf(place);
            // Applies the previous cycle's movement before storing the new one. A joint at 10 that
            // is sent 4 still reads 10 after this cycle and 14 after the next.
            joint->setAngle(joint->getAngle() + sentBefore[i]);
            const JointController* controller =
                agent.bControl.getController(place.part, place.number, place.side);
            sentBefore[i] = controller != nullptr ? controller->getAngle() : 0.0f;
        }
        agent.WM->gameTime += kCycleSeconds;
        return;
    }
    // Pushed even when empty, so that the queue counts cycles. With lag 0 targets arrive in the
    // same cycle; with lag 2 those of cycle 1 arrive at the end of cycle 3.
    pending.push_back(lastDriven);
    while (static_cast<int>(pending.size()) > lag) {
        for (const Driven& d : pending.front()) {
            const JointPlace place = placeOf(d.name);
            jointOf(place)->setAngle(d.target);
        }
        pending.pop_front();
    }
    agent.WM->gameTime += kCycleSeconds;
}

int SkillBody::cyclesUntil(const std::function<bool()>& think, int maxCycles) {
    for (int n = 1; n <= maxCycles; ++n) {
        bool done = false;
        // The cycle in which think reports still runs to its end, so joints and time have moved on
        // when this returns.
        cycle([&] { done = think(); });
        if (done)
            return n;
    }
    return -1;
}

void SkillBody::playAs(int uniformNumber, const std::string& posts) {
    setAgentConfig(uniformNumber, "Probe", posts);
    // Gives the agent a fresh model, so anything placed or sensed before this call is gone.
    bindWorldModel(agent);
}

void SkillBody::place(const Vector& position, double headingDegrees) {
    agent.WM->mySelf->setGlobalPosition(position);
    Matrix<4, 4> turned;
    for (int i = 0; i < 4; ++i)
        turned(i, i) = 1;
    turned.rotateZ(static_cast<float>(headingDegrees));
    // Replaces the whole rotation, so an earlier heading is not added to.
    agent.WM->mySelf->setGyroRotation(turned);
}

void SkillBody::senseAll(float angle) {
    for (const std::string& name : jointOrder) {
        const JointPlace place = placeOf(name);
        jointOf(place)->setAngle(angle);
    }
    agent.bControl.adjustJoints();
    // The second take drops the movement the controllers still expect from the speed they sent
    // last; clearing sentBefore does the same for the joints moved at speed.
    agent.bControl.adjustJoints();
    std::fill(sentBefore.begin(), sentBefore.end(), 0.0f);
}

void SkillBody::sense(const std::string& effectorName, float angle) {
    // The controllers see this angle when the next cycle begins.
    jointOf(placeOf(effectorName))->setAngle(angle);
}

float SkillBody::target(const char* effectorName) const {
    for (const Driven& d : lastDriven)
        if (std::string(d.name) == effectorName)
            return d.target;
    // NaN marks a joint not driven in the last cycle. It equals nothing, itself included, so test
    // for it with std::isnan.
    return std::numeric_limits<float>::quiet_NaN();
}
