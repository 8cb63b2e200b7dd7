// The parser on messages recorded from the real server: every message reads, and what the model
// holds afterwards is what the text says.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "Support/AgentConfig.h"
#include "Support/ModelChecks.h"
#include "Support/Recording.h"
#include "WorldModel/WorldModel.h"

namespace {

// The recordings were made by a team called "Probe".
constexpr const char* recordedTeam = "Probe";

float number(const std::string& text) { return std::stof(text); }

// Every expression of the message that starts with prefix, as its words with the parentheses
// taken out: "(HJ (n laj1) (ax 0.00))" gives HJ n laj1 ax 0.00.
std::vector<std::vector<std::string>> wordsOfAll(const std::string& message, const std::string& prefix) {
    std::vector<std::vector<std::string>> all;
    for (std::size_t at = message.find(prefix); at != std::string::npos; at = message.find(prefix, at + 1)) {
        int depth = 0;
        std::size_t end = at;
        for (; end < message.size(); ++end) {
            depth += message[end] == '(' ? 1 : message[end] == ')' ? -1 : 0;
            if (depth == 0)
                break;
        }
        std::string text = message.substr(at, end - at + 1);
        for (char& c : text)
            if (c == '(' || c == ')')
                c = ' ';
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        all.push_back(words);
    }
    return all;
}

Vector triple(const std::vector<std::string>& w, std::size_t first) {
    return Vector(number(w.at(first)), number(w.at(first + 1)), number(w.at(first + 2)));
}

Vector polar(const std::vector<std::string>& w, std::size_t first) {
    return Vector(number(w.at(first)), number(w.at(first + 1)), number(w.at(first + 2)), SPHERICAL);
}

void expectSame(const Vector& actual, const Vector& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.getX(), expected.getX()) << what;
    EXPECT_FLOAT_EQ(actual.getY(), expected.getY()) << what;
    EXPECT_FLOAT_EQ(actual.getZ(), expected.getZ()) << what;
}

const Joint* jointNamed(WorldModel& model, const std::string& perceptorName) {
    static const std::map<std::string, std::string> effector = {
        {"hj", "he"}, {"laj", "lae"}, {"raj", "rae"}, {"llj", "lle"}, {"rlj", "rle"}};
    const std::string prefix = perceptorName.substr(0, perceptorName.size() - 1);
    const std::string name = effector.at(prefix) + perceptorName.back();
    Self& self = *model.mySelf;
    for (auto* table : {&self.handJoints[0], &self.handJoints[1]})
        for (Joint& j : *table)
            if (j.getName() == name)
                return &j;
    for (auto* table : {&self.legJoints[0], &self.legJoints[1]})
        for (Joint& j : *table)
            if (j.getName() == name)
                return &j;
    for (Joint& j : self.headJoints)
        if (j.getName() == name)
            return &j;
    return nullptr;
}

const FRP& footNamed(const Self& self, const std::string& name) {
    if (name == "lf")
        return self.leftFRP;
    if (name == "rf")
        return self.rightFRP;
    if (name == "lf1")
        return self.leftToeFRP;
    return self.rightToeFRP;
}

// Checks every reading of one message against an independent reading of its text.
void expectModelHoldsMessage(WorldModel& model, const std::string& message) {
    const auto time = wordsOfAll(message, "(t ");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(model.gameTime, number(time[0].at(1)));
    EXPECT_EQ(model.playMode, PM_BEFORE_KICK_OFF);

    // HJ n NAME ax A
    const auto joints = wordsOfAll(message, "(HJ ");
    EXPECT_GE(joints.size(), 22u);
    for (const auto& w : joints) {
        const Joint* j = jointNamed(model, w.at(2));
        ASSERT_NE(j, nullptr) << w.at(2);
        EXPECT_EQ(j->getAngle(), number(w.at(4))) << w.at(2);
    }

    // GYR n torso rt X Y Z
    const auto gyro = wordsOfAll(message, "(GYR ");
    ASSERT_EQ(gyro.size(), 1u);
    expectSame(model.mySelf->getGyrVector(), triple(gyro[0], 4) * static_cast<double>(0.02f), "gyroscope");

    // FRP n NAME c X Y Z f X Y Z
    for (const auto& w : wordsOfAll(message, "(FRP ")) {
        const FRP& reading = footNamed(*model.mySelf, w.at(2));
        expectSame(reading.getCenter(), triple(w, 4), w.at(2) + " centre");
        expectSame(reading.getForce(), triple(w, 8), w.at(2) + " force");
        EXPECT_EQ(reading.getLastTimeSensed(), model.gameTime);
    }

    const bool hasVision = message.find("(See ") != std::string::npos;
    EXPECT_EQ(model.visionThisCycle, hasVision);
    if (hasVision) {
        const char* const flagNames[] = {"F1L", "F2L", "F1R", "F2R", "G1L", "G2L", "G1R", "G2R"};
        for (int index = 0; index < 8; ++index) {
            // NAME pol D H V
            for (const auto& w : wordsOfAll(message, std::string("(") + flagNames[index] + " ")) {
                expectSame(model.flag[index].getCameraPosition(), polar(w, 2), flagNames[index]);
                EXPECT_EQ(model.flag[index].getLastTimeSeen(), model.gameTime);
            }
        }
        const auto ball = wordsOfAll(message, "(B ");
        ASSERT_EQ(ball.size(), 1u);
        expectSame(model.ball->getCameraPosition(), polar(ball[0], 2), "ball");
    }
    EXPECT_EQ(model.fieldLine.size(), wordsOfAll(message, "(L (pol").size());
}

class RecordedMessages : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(RecordedMessages, EveryMessageReadsAsItsText) {
    setAgentConfig(9, recordedTeam);
    WorldModel model;
    const std::vector<std::string> messages = readRecording(GetParam());
    ASSERT_FALSE(messages.empty());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE("message " + std::to_string(i + 1));
        model.parse(messages[i]);
        expectModelHoldsMessage(model, messages[i]);
        EXPECT_EQ(unsoundFields(model), std::vector<std::string>());
    }
    // Message 3 is the only one to confirm the uniform number and the side.
    EXPECT_TRUE(model.isInit);
    EXPECT_EQ(model.ourSide, SIDE_LEFT);
    EXPECT_EQ(model.mySelf->getPlayerNumber(), 9);
    EXPECT_EQ(model.mySelf->getTeamSide(), SIDE_LEFT);
}

INSTANTIATE_TEST_SUITE_P(Recordings, RecordedMessages, ::testing::Values("nao-type0.txt", "nao-type4.txt"));

TEST(RecordedMessages, VisionGivesFlagsBallAndTheOwnLowerArms) {
    setAgentConfig(9, recordedTeam);
    WorldModel model;
    const std::vector<std::string> messages = readRecording("nao-type0.txt");
    for (int i = 0; i < 4; ++i)
        model.parse(messages[i]);

    // (G2R (pol 18.06 -12.43 0.87)): flag 7 at 18.06 m, 12.43 degrees to the right.
    const Vector& post = model.flag[7].getCameraPosition();
    EXPECT_NEAR(post.getLength(), 18.06, 1e-4);
    EXPECT_NEAR(post.getSlope(), -12.43, 1e-4);
    EXPECT_NEAR(std::asin(post.getZ() / post.getLength()) * 180 / 3.14159265, 0.87, 1e-4);
    // F1L and F2L are not in this message: they keep the sighting of message 1.
    EXPECT_NEAR(model.flag[0].getCameraPosition().getLength(), 18.65, 1e-4);
    EXPECT_NEAR(model.ball->getCameraPosition().getLength(), 3.08, 1e-4);
    EXPECT_NEAR(model.ball->getCameraPosition().getSlope(), -9.92, 1e-4);

    // The robot sees its own lower arms as a player of its own team with its own number.
    const Player& me = model.player[SIDE_LEFT][8];
    EXPECT_NEAR(me.rightLowerArmPosition.getLength(), 0.18, 1e-5);
    EXPECT_NEAR(me.leftLowerArmPosition.getSlope(), 36.27, 1e-4);
    // Its position is the first part listed, the right lower arm.
    EXPECT_EQ(me.getCameraPosition(), me.rightLowerArmPosition);
    EXPECT_EQ(me.getLastTimeSeen(), 0.0f);
    EXPECT_EQ(model.player[SIDE_RIGHT][8].getLastTimeSeen(), -1000.0f);
    EXPECT_EQ(model.fieldLine.size(), 17u);
}

TEST(RecordedMessages, AccelerometerIsFilteredAndImplausibleValuesReset) {
    setAgentConfig(9, recordedTeam);
    WorldModel model;
    const std::vector<std::string> messages = readRecording("nao-type0.txt");
    // (a 0.00 0.00 0.00) filters to a length far below gravity: reset to (0, 0, 9.8).
    model.parse(messages[0]);
    EXPECT_EQ(model.mySelf->getAccellerator(), Vector(0.0f, 0.0f, 9.8f));
    // (a 0.00 -0.00 0.01), then (a -0.00 -0.00 29.42): 0.9 a + 0.1 reading, kept within 6 to 12.
    model.parse(messages[1]);
    EXPECT_NEAR(model.mySelf->getAccellerator().getZ(), 0.9 * 9.8 + 0.001, 1e-5);
    model.parse(messages[2]);
    EXPECT_NEAR(model.mySelf->getAccellerator().getZ(), 0.9 * (0.9 * 9.8 + 0.001) + 2.942, 1e-5);
}

TEST(RecordedMessages, ToeSensorsHaveTheirOwnReadings) {
    setAgentConfig(9, recordedTeam);
    WorldModel model;
    // The robot type with toes reports (FRP (n lf) ... (f -0.00 -0.14 74.74)) and then
    // (FRP (n lf1) ... (f -0.00 -0.14 32.22)) in the same message.
    for (const std::string& message : readRecording("nao-type4.txt")) {
        model.parse(message);
        if (message.find("(f -0.00 -0.14 74.74)") != std::string::npos)
            break;
    }
    EXPECT_FLOAT_EQ(model.mySelf->getLeftFRP().getForce().getZ(), 74.74f);
    EXPECT_FLOAT_EQ(model.mySelf->getLeftToeFRP().getForce().getZ(), 32.22f);
    EXPECT_FLOAT_EQ(model.mySelf->getRightFRP().getForce().getZ(), 74.74f);
    EXPECT_FLOAT_EQ(model.mySelf->getRightToeFRP().getForce().getZ(), 32.22f);
}

TEST(RecordedMessages, OwnGreetingHeardBackIsNoTeamMessage) {
    setAgentConfig(9, recordedTeam);
    WorldModel model;
    // (hear Probe 0.00 self HelloProbe9): our team, but no uniform number in it.
    model.parse(readRecording("hear-self.txt").front());
    EXPECT_EQ(model.fastestTeammateUnum, -1);
    EXPECT_EQ(model.fastestReachCycle, 9999);
    EXPECT_EQ(model.lastTimeHeard, -1.0);
    EXPECT_FALSE(model.mySelf->getRightFRP().getForce() == Vector());
}
