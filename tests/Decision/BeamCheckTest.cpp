#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Decision/BeamCheck.h"

namespace {

// Beams every cycle until the first beams are out, then the settling cycles unbeamed.
void placeAndSettle(BeamCheck& check) {
    for (int i = 0; i < BeamCheck::firstBeams; ++i)
        ASSERT_TRUE(check.beams());
    for (int i = 0; i < BeamCheck::settleCycles; ++i)
        ASSERT_FALSE(check.beams());
}

}  // namespace

TEST(BeamCheck, BeamsAgainUntilASightingFindsItWithinTheTolerances) {
    struct Case {
        const char* what;
        float heading, ahead, left;
        bool within;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"on its place", 0, 0, 0, true},
        {"at every tolerance", BeamCheck::headingTolerance, BeamCheck::aheadFarthest,
         BeamCheck::leftTolerance, true},
        {"at the other ends", -BeamCheck::headingTolerance, BeamCheck::aheadNearest,
         -BeamCheck::leftTolerance, true},
        {"turned", BeamCheck::headingTolerance + 0.5f, 0, 0, false},
        {"turned the other way", -BeamCheck::headingTolerance - 0.5f, 0, 0, false},
        {"too near the ball", 0, BeamCheck::aheadNearest - 0.005f, 0, false},
        {"too far behind it", 0, BeamCheck::aheadFarthest + 0.005f, 0, false},
        {"beside", 0, 0, -BeamCheck::leftTolerance - 0.005f, false},
        {"the ball not seen", 0, nan, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeamCheck check;
        check.start();
        placeAndSettle(check);
        check.sight(c.heading, c.ahead, c.left);
        EXPECT_EQ(check.landed(), c.within);
        // Off its place it beams in the next cycle, once, and judges only after settling again.
        EXPECT_EQ(check.beams(), !c.within);
        EXPECT_FALSE(check.beams());
        check.sight(0, 0.01f, 0);
        EXPECT_EQ(check.landed(), c.within);
        for (int i = 1; i < BeamCheck::settleCycles; ++i)
            EXPECT_FALSE(check.beams());
        check.sight(0, 0.01f, 0);
        EXPECT_TRUE(check.landed());
        // Within, it stays unbeamed while it finds itself so.
        for (int i = 0; i < 100; ++i) {
            check.sight(0.5f, 0.01f, -0.005f);
            EXPECT_FALSE(check.beams());
        }
        EXPECT_TRUE(check.landed());
        EXPECT_EQ(check.beamCount(), BeamCheck::firstBeams + (c.within ? 0 : 1));
    }
}

TEST(BeamCheck, SightingsCountOnlyOnceSettledAndGoOnUntilTheModeEnds) {
    BeamCheck check;
    check.start();
    // During the first beams and while settling a sighting is not judged: the pose changes with
    // every beam.
    for (int i = 0; i < BeamCheck::firstBeams; ++i) {
        check.sight(20, 1, 1);
        EXPECT_TRUE(check.beams());
    }
    for (int i = 0; i < BeamCheck::settleCycles; ++i) {
        check.sight(20, 1, 1);
        EXPECT_FALSE(check.beams());
    }
    check.sight(0, 0.01f, 0);
    EXPECT_TRUE(check.landed());
    // A robot that moves off while it relaxes into the stance is beamed again.
    check.sight(0, BeamCheck::aheadNearest - 0.01f, 0);
    EXPECT_FALSE(check.landed());
    EXPECT_TRUE(check.beams());
    for (int i = 0; i < BeamCheck::settleCycles; ++i)
        EXPECT_FALSE(check.beams());
    check.sight(0, 0, 0);
    EXPECT_EQ(check.beamCount(), BeamCheck::firstBeams + 1);
    // Without a sighting judged for a while it no longer knows where it stands, and is beamed.
    for (int i = 0; i < BeamCheck::unjudgedCycles; ++i)
        EXPECT_FALSE(check.beams());
    EXPECT_TRUE(check.beams());
    EXPECT_FALSE(check.landed());
    // A taker that fell is beamed every cycle, whatever it sees, until the modes that beam begin
    // afresh, which start with the first beams again.
    check.keepBeaming();
    for (int i = 0; i < 50; ++i) {
        check.sight(0, 0, 0);
        EXPECT_TRUE(check.beams());
    }
    check.start();
    EXPECT_EQ(check.beamCount(), 0);
    for (int i = 0; i < BeamCheck::firstBeams; ++i)
        EXPECT_TRUE(check.beams());
    EXPECT_FALSE(check.beams());
}
