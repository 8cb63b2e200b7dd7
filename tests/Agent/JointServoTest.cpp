// End to end through the test server: a player that holds every joint at its own
// fixed target, against a simulated servo that moves each joint by the speeds it
// is sent.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "Support/BoundAgent.h"
#include "Support/EffectorText.h"
#include "Support/TestServer.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kGain = 70;         // percent
constexpr float kTolerance = 0.5f;  // degrees
constexpr int kCycles = 80;
constexpr int kSettledCycles = 20;  // the last replies, which must all be at rest

// The k-th joint of the message is held at its own angle, from -40 to 40.5 degrees.
float targetOf(std::size_t k) { return -40.0f + 3.5f * static_cast<float>(k); }

// The joint perceptor's name for an effector: "lae1" -> "laj1", "he1" -> "hj1".
std::string perceptorName(std::string name) {
    name[name.size() - 2] = 'j';
    return name;
}

// A robot whose joints follow the speeds they are sent one cycle late, as the
// simulator's do: the answer to one message moves the joints that the message
// after the next one reports. A speed is taken as degrees per cycle.
class Servo {
public:
    std::string message(int cycle) const {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "(time (now %.2f))(GS (t 0.00) (pm BeforeKickOff))",
                      cycle * 0.02);
        std::string text = buffer;
        for (const auto& [name, angle] : angles) {
            std::snprintf(buffer, sizeof buffer, "(HJ (n %s) (ax %.2f))", perceptorName(name).c_str(), angle);
            text += buffer;
        }
        return text;
    }
    void follow(const std::vector<JointPart>& answer) {
        for (auto& [name, angle] : angles)
            angle += pending[name];
        for (const JointPart& part : answer)
            pending[part.name] = part.speed;
    }
    double angle(const std::string& name) const { return angles.at(name); }

private:
    std::map<std::string, double> angles = [] {
        std::map<std::string, double> start;
        for (const std::string& name : jointOrder)
            start[name] = 0;
        return start;
    }();
    std::map<std::string, double> pending;
};

// The player's loop with a decision that drives every joint towards its target.
void play(BasicAgent& agent) {
    while (agent.connection->getMessage(agent.msg)) {
        agent.WM->update(agent.msg);
        agent.bControl.adjustJoints();
        for (std::size_t k = 0; k < jointOrder.size(); ++k) {
            const JointPlace place = placeOf(jointOrder[k]);
            const float target = targetOf(k);
            if (place.part == BodyController::kHeadPart)
                agent.setHead(place.number, target, kGain, kTolerance);
            else if (place.part == BodyController::kArmPart)
                agent.setHand(place.number, place.side, target, kGain, kTolerance);
            else
                agent.setLeg(place.number, place.side, target, kGain, kTolerance);
        }
        agent.bControl.makeCommand(*agent.command);
        agent.command->setFinal();
        agent.connection->sendMessage(agent.command->getFinal());
        agent.command->clear();
    }
}

TEST(JointServo, EveryJointSettlesOnItsTargetAndIsThenSentSpeedZero) {
    TestServer server;
    BoundAgent bound;
    config["Agent"].addGroup("Server");
    config["Agent"]["Server"].add("HostName", "127.0.0.1");
    config["Agent"]["Server"].add("PlayerPort", std::to_string(server.port()));
    ASSERT_TRUE(bound.agent.initConnection());
    ASSERT_TRUE(server.accept());

    std::thread player(play, std::ref(bound.agent));
    struct Closer {
        TestServer& server;
        std::thread& player;
        ~Closer() {
            server.close();  // the player's loop ends at its next receive
            player.join();
        }
    } closer{server, player};

    Servo servo;
    int lastMoving = -1;  // the last cycle whose answer moved a joint
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        server.send(servo.message(cycle));
        const std::optional<std::string> answer = server.receive();
        ASSERT_TRUE(answer) << "cycle " << cycle;
        const std::vector<JointPart> parts = jointParts(*answer);
        ASSERT_EQ(parts.size(), jointOrder.size()) << *answer;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            ASSERT_EQ(parts[k].name, jointOrder[k]);
            ASSERT_LE(std::fabs(parts[k].speed), 6.0) << parts[k].name;
            if (parts[k].speed != 0)
                lastMoving = cycle;
        }
        servo.follow(parts);
    }

    EXPECT_GT(lastMoving, 5) << "the joints had to travel up to 40 degrees";
    EXPECT_LT(lastMoving, kCycles - kSettledCycles) << "still moving in the last cycles";
    for (std::size_t k = 0; k < jointOrder.size(); ++k)
        EXPECT_NEAR(servo.angle(jointOrder[k]), targetOf(k), kTolerance + 0.01) << jointOrder[k];
}

}  // namespace
