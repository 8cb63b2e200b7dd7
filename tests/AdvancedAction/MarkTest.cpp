// Marking on the body stand-in (the walk through the planner faked): who may mark by distance to
// the marking point, head sighting and number, the nearest candidate as the marker, and what stops
// marking altogether.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdvancedAction/Mark.h"
#include "Support/Seams.h"
#include "Support/SeenPlayer.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

TEST(Mark, ProbeReachAndWhoMayMark) {
    struct Case {
        int number;
        double distance;  // m to the marking point
        bool headFresh;
        float ballX;  // m
        bool mayMark;
    };
    const Case cases[] = {
        {4, 0.0, true, -5, true},      {4, 0.6, true, -5, true},
        {4, 0.8, true, -5, false},  // between bands
        {4, 1.2, true, -5, true},      {4, 6.7, true, -5, false},
        {4, 6.5, true, -5, true},      {4, 1.2, false, -5, false},    // head not seen lately
        {1, 1.2, true, -5, false},                                    // the goalkeeper
        {10, 5.0, true, -0.5f, false}, {10, 5.0, true, -1.0f, true},  // a forward far off: deep balls only
        {10, 4.0, true, 3, true},      {8, 5.0, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number << " at " << c.distance << " m");
        EXPECT_EQ(Mark::mayMark(c.number, c.distance, c.headFresh, c.ballX), c.mayMark);
    }
}

// Ball at (-10, 0), opponent 3 at (-10, 2): its marking point is (-10, 1.5). The scene lies far
// from the field's centre, where the entries never seen stand.
const Vector kBall(-10, 0, 0);
const Vector kOpponent(-10, 2, 0);
const Vector kMarkingPoint(-10, 1.5f, 0);

struct Marker {
    explicit Marker(int number) {
        body.playAs(number);
        seams.fake("GoToPoint::gtpDecide");
        model().gameTime = 100;
        model().mySelf->setTeamSide(SIDE_LEFT);
        model().ball->setGlobalPosition(kBall);
        seePlayer(model().player[1][2], kOpponent, SOUTH, model().gameTime);
    }
    WorldModel& model() { return *body.agent.WM; }
    void mate(int number, const Vector& at, float headAge = 0) {
        seePlayer(model().player[0][number - 1], at, NORTH, model().gameTime, headAge);
    }
    bool walked() const {
        const std::vector<std::string>& calls = seams.calls();
        return std::count(calls.begin(), calls.end(), "GoToPoint::gtpDecide") == 1;
    }

    SkillBody body;
    Seams seams;
};

TEST(Mark, TheNearestCandidateMarks) {
    struct Mate {
        int number;
        float offset;  // m from the marking point, along +x
        float headAge = 0;
    };
    struct Case {
        const char* name;
        int me;
        float myOffset;  // m from the marking point, along +x
        std::vector<Mate> mates;
        bool marks;
    };
    const Case cases[] = {
        {"alone, 1.2 m away (its own entry is never seen)", 4, 1.2f, {}, true},
        {"alone, 0.8 m away: between the probes", 4, 0.8f, {}, false},
        {"a teammate nearer", 4, 1.2f, {{2, 0.5f}}, false},
        {"a teammate nearer but not seen lately", 4, 1.2f, {{2, 0.5f, 0.3f}}, true},
        {"a teammate farther", 4, 0.5f, {{2, 1.2f}}, true},
        {"as far as a teammate earlier in the table", 4, 1.2f, {{2, -1.2f}}, false},
        {"the goalkeeper never marks", 1, 0.5f, {}, false},
        {"a forward 5 m away, the ball short of x = -1", 10, 5.0f, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Marker marker(c.me);
        marker.body.place(kMarkingPoint + Vector(c.myOffset, 0, 0), 0);
        for (const Mate& m : c.mates)
            marker.mate(m.number, kMarkingPoint + Vector(m.offset, 0, 0), m.headAge);
        EXPECT_EQ(marker.body.agent.mark->execute(), c.marks);
        EXPECT_EQ(marker.walked(), c.marks);
    }
}

TEST(Mark, NobodyMarksWithATeammateAtTheBallOrNoOpponentNearIt) {
    {
        Marker marker(4);
        marker.body.place(kMarkingPoint + Vector(0.5f, 0, 0), 0);
        marker.mate(6, kBall + Vector(0.15f, 0, 0));
        EXPECT_FALSE(marker.body.agent.mark->execute());
    }
    {
        Marker marker(4);
        marker.body.place(kMarkingPoint + Vector(0.5f, 0, 0), 0);
        marker.model().ball->setGlobalPosition(kOpponent - Vector(7.5f, 0, 0));
        EXPECT_FALSE(marker.body.agent.mark->execute());
    }
    {
        // The first opponent is teammate 2's, the second the agent's.
        Marker marker(4);
        marker.mate(2, kMarkingPoint + Vector(0.2f, 0, 0));
        seePlayer(marker.model().player[1][5], Vector(-12, -2, 0), NORTH, marker.model().gameTime);
        marker.body.place(Vector(-12, -1.5f, 0) + Vector(0, 1.2f, 0), 0);
        EXPECT_TRUE(marker.body.agent.mark->execute());
        EXPECT_TRUE(marker.walked());
    }
}

}  // namespace
