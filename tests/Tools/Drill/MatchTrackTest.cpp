/*
 * Builds the track of one robot scene by scene, ending in a fall, and checks what MatchTrack and
 * fallCause make of it. The track finds the falls from the samples' down flags, before() sums up
 * the time leading to a fall, and fallCause joins that summary with the self-collision episodes to
 * choose one cause. Samples are added in order of time.
 */
#include "drill/MatchTrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using drill::CollisionEpisode;
using drill::FallCause;
using drill::MatchTrack;

namespace {

// In seconds: 75 steps of it make the 3 s of a track.
constexpr float kSceneSeconds = 0.04f;  // the monitor's scenes

// Robot left 7 over 3 s: standing at the origin, or walking along x at `speed` m/s while turning
// `turnRate` degrees/s, the nearest robot at `nearest` m, falling at 3 s.
MatchTrack walkThenFall(float speed, float turnRate, float nearest, bool layAt1s = false) {
    // The samples run from 10.0 to 13.0 s, and only the last is down. With layAt1s the robot also
    // lies from scene 20 to 29, 10.8 to 11.16 s, and is up again at 11.2 s, which adds an earlier
    // fall to the track.
    MatchTrack track;
    for (int i = 0; i <= 75; ++i) {
        MatchTrack::Sample s;
        s.time = 10.0f + static_cast<float>(i) * kSceneSeconds;
        const float t = s.time - 10.0f;
        s.x = speed * t;
        s.heading = turnRate * t;
        s.down = i == 75 || (layAt1s && i >= 20 && i < 30);
        s.nearest = nearest;
        s.nearestSide = SIDE_RIGHT;
        s.nearestNumber = 4;
        s.ball = 2.0f;
        s.playMode = "PlayOn";
        track.add(SIDE_LEFT, 7, s);
    }
    return track;
}

}  // namespace

TEST(MatchTrack, TellsWhatTheRobotDidBeforeItFell) {
    const std::vector<CollisionEpisode> none;
    // Ends 0.5 s before the fall at 13 s, close enough to be its cause.
    const std::vector<CollisionEpisode> ownFeet = {{SIDE_LEFT, 7, 11.5f, 12.5f, 50, "rfoot lfoot"}};
    const std::vector<CollisionEpisode> othersFeet = {{SIDE_RIGHT, 7, 11.5f, 12.5f, 50, "rfoot lfoot"},
                                                      {SIDE_LEFT, 7, 5.0f, 6.0f, 50, "rfoot lfoot"}};
    // Several rows fit more than one cause and so fix the order of choice: own feet win over a
    // robot at 0.3 m, contact wins over turning, and a recent get-up wins over walking. That robot
    // had been up for about 1.8 s, which still counts as recent.
    const struct {
        const char* what;
        MatchTrack track;
        std::vector<CollisionEpisode> episodes;
        FallCause cause;
    } cases[] = {
        {"standing still", walkThenFall(0.0f, 0.0f, 3.0f), none, FallCause::standing},
        {"walking", walkThenFall(0.5f, 0.0f, 3.0f), none, FallCause::walking},
        {"turning", walkThenFall(0.1f, 40.0f, 3.0f), none, FallCause::turning},
        {"touching another robot", walkThenFall(0.5f, 40.0f, 0.3f), none, FallCause::contact},
        {"just up again", walkThenFall(0.5f, 0.0f, 3.0f, true), none, FallCause::afterGetUp},
        {"after its own feet collided", walkThenFall(0.5f, 0.0f, 0.3f), ownFeet, FallCause::ownFeet},
        {"after another robot's, or long before", walkThenFall(0.5f, 0.0f, 3.0f), othersFeet,
         FallCause::walking},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<MatchTrack::Fall>& falls = c.track.falls();
        ASSERT_EQ(falls.size(), c.cause == FallCause::afterGetUp ? 2u : 1u);
        const MatchTrack::Fall& fall = falls.back();
        EXPECT_FLOAT_EQ(fall.time, 13.0f);
        // The context describes the last scene before the fall, at 12.96 s, so the robot is still
        // standing in it.
        const auto context = c.track.before(SIDE_LEFT, 7, fall.time);
        ASSERT_TRUE(context);
        EXPECT_FALSE(context->at.down);
        EXPECT_EQ(context->at.playMode, "PlayOn");
        EXPECT_EQ(drill::fallCause(fall, context, c.episodes), c.cause);
    }
}

// The tolerances leave room for one scene more or less in the window: 0.04 s is 0.02 m at this
// speed and 0.8 degrees at this turn rate.
TEST(MatchTrack, MeasuresTheSecondBefore) {
    const MatchTrack track = walkThenFall(0.5f, 20.0f, 0.8f, true);
    const auto context = track.before(SIDE_LEFT, 7, 13.0f);
    ASSERT_TRUE(context);
    EXPECT_NEAR(context->moved, 0.5f, 0.03f);   // 1 s at 0.5 m/s, to the scene before the fall
    EXPECT_NEAR(context->turned, 20.0f, 1.0f);  // degrees
    EXPECT_FLOAT_EQ(context->nearestMin, 0.8f);
    EXPECT_EQ(context->nearestSide, SIDE_RIGHT);
    EXPECT_EQ(context->nearestNumber, 4);
    EXPECT_NEAR(context->standingFor, 2.96f - 1.2f, 1e-3f);  // up at 1.2 s, the scene before at 2.96 s
    EXPECT_FALSE(track.before(SIDE_LEFT, 7, 10.0f));         // nothing before the first scene
    EXPECT_FALSE(track.before(SIDE_LEFT, 8, 13.0f));
}

// The base rate of touching: standing scenes in play on only.
TEST(MatchTrack, ShareOfStandingScenesInContact) {
    EXPECT_DOUBLE_EQ(walkThenFall(0.5f, 0.0f, 0.3f).standingNearShare(0.4f), 1.0);
    EXPECT_DOUBLE_EQ(walkThenFall(0.5f, 0.0f, 0.8f).standingNearShare(0.4f), 0.0);
    // A track without scenes gives 0, not the NaN of dividing zero by zero.
    EXPECT_DOUBLE_EQ(MatchTrack().standingNearShare(0.4f), 0.0);
}
