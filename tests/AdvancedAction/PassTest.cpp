// Passing on the body stand-in, the approach to a kick and the following of the ball faked: the
// pass records and their values, the choice of the longest forward pass, the self-pass and its
// two phases, and candidates that last one call only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdvancedAction/Pass.h"
#include "Support/Seams.h"
#include "Support/SeenPlayer.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

TEST(Pass, AWayScoresItsLengthForwardAndMinusItBackward) {
    struct Case {
        Vector from, to;
        double value;
    };
    const Case cases[] = {
        {{-8, 0, 0}, {-4, 3, 0}, 5.0},
        {{-8, 0, 0}, {-12, 0, 0}, -4.0},
        {{-8, 0, 0}, {-8, 2, 0}, 2.0},  // level in x counts as forward
    };
    for (const Case& c : cases) {
        const Way way(c.from, c.to, Vector(1, 2, 0), 6.9, 7);
        EXPECT_DOUBLE_EQ(way.value, c.value);
        EXPECT_DOUBLE_EQ(way.length, std::abs(c.value));
        EXPECT_EQ(way.reachCycle, 6);  // truncated
        Way copy;
        copy = way;
        EXPECT_EQ(copy.maghsadPos, c.to);
        EXPECT_EQ(copy.maghsadNumber, 7);
        EXPECT_DOUBLE_EQ(copy.value, c.value);
        EXPECT_DOUBLE_EQ(copy.length, way.length);
    }
}

// The agent, number 4, at (-8, 0) facing +x; its teammates as seen.
struct Passer {
    Passer() {
        body.playAs(4);
        seams.fake("GoToKick::execute");
        seams.fake("GoToPoint::zelvat");
        model().gameTime = 100;
        model().mySelf->setTeamSide(SIDE_LEFT);
        body.place(Vector(-8, 0, 0), 0);
        model().ball->setGlobalPosition(Vector(-7.9f, 0, 0.04f));
    }
    WorldModel& model() { return *body.agent.WM; }
    Pass& pass() { return *body.agent.pass; }
    void mate(int number, const Vector& at) {
        seePlayer(model().player[0][number - 1], at, NORTH, model().gameTime);
    }
    long count(const char* operation) const {
        return std::count(seams.calls().begin(), seams.calls().end(), operation);
    }

    SkillBody body;
    Seams seams;
};

TEST(Pass, ThePassesFoundAreRecordedAndTheLongestForwardOneIsKicked) {
    Passer passer;
    passer.mate(2, Vector(-10, 0, 0));  // 2 m behind
    passer.mate(7, Vector(-5, 0, 0));   // 3 m ahead
    // Number 9 stands 1.2 m along the pass towards 11, and meets that ball first.
    passer.mate(9, Vector(-8, 1.2f, 0));
    passer.mate(11, Vector(-8, 4, 0));
    EXPECT_TRUE(passer.pass().execute());
    EXPECT_EQ(passer.count("GoToKick::execute"), 1);

    struct Expected {
        Vector target;
        int receiver;
        double value;
    };
    const Expected expected[] = {
        {{-10, 0, 0}, 2, -2.0},
        {{-5, 0, 0}, 7, 3.0},
        {{-8, 1.2f, 0}, 9, 1.2},
        {{-8, 4, 0}, 9, 4.0},  // towards 11, received by 9
    };
    // The entries never seen stand at the field's centre and are passed to as well; only the
    // passes to the four seen teammates are looked at, in table order.
    std::vector<Way> ways;
    for (const Way& way : passer.pass().passModels)
        if (way.maghsadPos != Vector())
            ways.push_back(way);
    ASSERT_EQ(ways.size(), std::size(expected));
    for (std::size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ways[i].maghsadPos, expected[i].target);
        EXPECT_EQ(ways[i].maghsadNumber, expected[i].receiver);
        EXPECT_NEAR(ways[i].value, expected[i].value, 1e-5);
    }
    const std::size_t found = passer.pass().passModels.size();

    // A second call starts from no candidates.
    EXPECT_TRUE(passer.pass().execute());
    EXPECT_EQ(passer.pass().passModels.size(), found);
}

TEST(Pass, WithoutAPassTheBallGoesAheadToTheAgentAndIsFollowed) {
    Passer passer;  // no teammate seen
    // The kick of the self-pass, until it is over.
    EXPECT_TRUE(passer.pass().execute());
    EXPECT_EQ(passer.count("GoToKick::execute"), 1);
    EXPECT_EQ(Pass::goAfter, 0.0);
    EXPECT_EQ(passer.pass().selfWay.maghsadPos, Vector(15, 0, 0));
    EXPECT_EQ(passer.pass().selfWay.maghsadNumber, 4);
    passer.seams.fake("GoToKick::execute", true);
    EXPECT_TRUE(passer.pass().execute());
    EXPECT_EQ(Pass::goAfter, 1.0);

    // Then only following the ball, until it is behind it again.
    passer.seams.clear();
    passer.mate(7, Vector(-5, 0, 0));  // a pass now, but the self-pass goes on
    EXPECT_TRUE(passer.pass().execute());
    EXPECT_EQ(passer.count("GoToPoint::zelvat"), 1);
    EXPECT_EQ(passer.count("GoToKick::execute"), 0);
    passer.seams.fake("GoToPoint::zelvat", true);
    EXPECT_TRUE(passer.pass().execute());
    EXPECT_EQ(Pass::goAfter, 0.0);
}

}  // namespace
