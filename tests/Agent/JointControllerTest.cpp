/*
 * Checks the speed that a single joint controller works out from a sensed angle and a target, and
 * what it reports. The controller expects its joint at the sensed angle plus the speed commanded
 * in the previous cycle, and setAngle() and fastSetAngle() measure the distance to the target from
 * there. adjustAngles() starts a cycle: it reads the joint, keeps the last speed for that
 * prediction and sets the current one to 0. Primed brings a controller into this state for the
 * tables and the repeat tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Agent/JointController.h"
#include "WorldModel/Joint.h"

namespace {

// NaN compares false with every number, so ordinary limit checks do not catch it in an obvious
// way. The rows that use it expect speed 0, not NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A controller whose joint was sensed at `sensed` degrees in this cycle after it
// was commanded `last` in the previous one.
struct Primed {
    Primed(float sensed, float last) : joint("lle3", sensed), controller(&joint) {
        // The command has to be stored before adjustAngles(), which turns the current speed into
        // the last one.
        controller.rotateAngle(last, kInf);
        controller.adjustAngles();
    }
    // Declared before the controller because members are built in this order and the controller is
    // given the joint's address.
    Joint joint;
    JointController controller;
};

struct SetAngleCase {
    const char* name;
    // The gain is a percentage and `max` caps the speed. Sensed 10 and last 2 put the joint at 12,
    // so target 20 gives (20 - 12) * 0.5 = 4 at gain 50, and at gain 100 the 8 is cut to 6.
    float sensed, last, target, gain, tolerance, max;
    float speed;
    bool arrived;
};
void PrintTo(const SetAngleCase& c, std::ostream* out) { *out << c.name; }

class SetAngle : public testing::TestWithParam<SetAngleCase> {};

TEST_P(SetAngle, GivesSpeedAndArrival) {
    const SetAngleCase& c = GetParam();
    Primed p(c.sensed, c.last);
    // Arrival needs a distance strictly below the tolerance: target 13 is 1 degree from 12, which
    // is not arrived with tolerance 1 but is with 1.001. A NaN target counts as arrived and a NaN
    // sensed angle does not.
    EXPECT_EQ(p.controller.setAngle(c.target, c.gain, c.tolerance, c.max), c.arrived);
    EXPECT_FLOAT_EQ(p.controller.getAngle(), c.speed);
}

// The joint is expected at sensed + last at the end of the cycle.
INSTANTIATE_TEST_SUITE_P(
    Table, SetAngle,
    testing::Values(SetAngleCase{"HalfGain", 10, 2, 20, 50, 1, 6, 4, false},
                    SetAngleCase{"PositiveCap", 10, 2, 20, 100, 1, 6, 6, false},
                    SetAngleCase{"NegativeCap", 10, 2, -20, 100, 1, 6, -6, false},
                    SetAngleCase{"WithinTolerance", 10, 2, 12.5f, 100, 1, 6, 0, true},
                    SetAngleCase{"ToleranceBoundaryIsNotArrived", 10, 2, 13, 100, 1, 6, 1, false},
                    SetAngleCase{"JustInsideTolerance", 10, 2, 13, 100, 1.001f, 6, 0, true},
                    SetAngleCase{"OvershootComesBack", 10, 5, 12, 100, 1, 6, -3, false},
                    SetAngleCase{"NaNTargetHolds", 10, 2, kNaN, 100, 1, 6, 0, true},
                    SetAngleCase{"InfiniteTargetIsCapped", 10, 2, kInf, 100, 1, 6, 6, false},
                    SetAngleCase{"NaNSensedAngleHolds", kNaN, 2, 20, 100, 1, 6, 0, false},
                    SetAngleCase{"InfiniteResultIsNeverSent", 10, 2, kInf, 100, 1, kInf, 0, false}),
    [](const testing::TestParamInfo<SetAngleCase>& info) { return info.param.name; });

TEST(SetAngleRepeat, RelaxesToSixDegreesOnThe201stIdenticalCall) {
    Primed p(10, 0);  // target 15: expected distance 5, tolerance 1
    for (int call = 1; call <= 200; ++call)
        ASSERT_FALSE(p.controller.setAngle(15, 100, 1, 6)) << "call " << call;
    // The distance of 5 is outside tolerance 1 but inside the 6 degrees that apply after 200
    // identical calls, so this call reports arrival and drops the speed to 0.
    EXPECT_TRUE(p.controller.setAngle(15, 100, 1, 6));
    EXPECT_EQ(p.controller.getAngle(), 0);
}

TEST(SetAngleRepeat, NeverRelaxesAtSixAndAHalfDegrees) {
    // Target 16.5 is 6.5 degrees away, outside even the relaxed tolerance, so repeating the call
    // cannot turn into arrival.
    Primed p(10, 0);
    for (int call = 1; call <= 400; ++call)
        ASSERT_FALSE(p.controller.setAngle(16.5f, 100, 1, 6)) << "call " << call;
}

TEST(SetAngleRepeat, NaNLeavesTheCountAndADifferentTargetRestartsIt) {
    Primed p(10, 0);
    for (int call = 1; call <= 150; ++call)
        p.controller.setAngle(15, 100, 1, 6);
    // 150 calls before the NaN and 50 after it make 200, so the call that follows them is the
    // 201st.
    EXPECT_TRUE(p.controller.setAngle(kNaN, 100, 1, 6));
    for (int call = 151; call <= 200; ++call)
        ASSERT_FALSE(p.controller.setAngle(15, 100, 1, 6));
    EXPECT_TRUE(p.controller.setAngle(15, 100, 1, 6)) << "the NaN call must not reset the count";

    // Target 14 is only 4 degrees away and would be within the relaxed tolerance, so false shows
    // that the count has started again.
    EXPECT_FALSE(p.controller.setAngle(14, 100, 1, 6));
    EXPECT_FALSE(p.controller.setAngle(15, 100, 1, 6)) << "a different target restarts the count";
}

TEST(SetAngleRepeat, ATargetReachedAtOnceIsNotCounted) {
    Primed p(10, 0);
    p.controller.setAngle(30, 100, 1, 6);  // pursued: becomes the previous target
    // 10.5 is half a degree from the expected 10, so each call arrives at once, and the previous
    // target stays 30.
    for (int call = 1; call <= 300; ++call)
        ASSERT_TRUE(p.controller.setAngle(10.5f, 100, 1, 6));
    EXPECT_EQ(p.controller.getPreValue(), 30.0);
}

TEST(JointController, CycleCarriesTheCommandIntoTheNextPrediction) {
    Joint joint("rae2", 0);
    JointController controller(&joint);
    controller.setAngle(20, 100, 1, 6);
    EXPECT_EQ(controller.getAngle(), 6);

    // The joint got only to 3 although 6 was commanded. The next prediction still adds the whole
    // command to the new reading, 3 + 6 = 9.
    joint.setAngle(3);
    controller.adjustAngles();
    EXPECT_EQ(controller.getCurrentAngle(), 3);
    EXPECT_EQ(controller.getLastAngle(), 6);
    EXPECT_EQ(controller.getAngle(), 0) << "nothing set yet in the new cycle";
    controller.setAngle(20, 50, 1, 6);
    EXPECT_FLOAT_EQ(controller.getAngle(), 5.5f);  // (20 - (3 + 6)) / 2
}

struct RawCase {
    const char* name;
    float sensed, last, value;
    bool fast;  // fastSetAngle, else rotateAngle
    float speed;
    bool result;
};
void PrintTo(const RawCase& c, std::ostream* out) { *out << c.name; }

class RawSpeed : public testing::TestWithParam<RawCase> {};

TEST_P(RawSpeed, StoresSpeedAndReports) {
    const RawCase& c = GetParam();
    Primed p(c.sensed, c.last);
    // fastSetAngle() takes a target, caps the step and returns true even when capped.
    // rotateAngle() takes the speed itself and returns whether it is within the limit, the limit
    // included: 10 is stored as 10 with false, NaN as 0 with true and minus infinity as 0 with
    // false.
    const bool result = c.fast ? p.controller.fastSetAngle(c.value, 6) : p.controller.rotateAngle(c.value, 6);
    EXPECT_EQ(result, c.result);
    EXPECT_FLOAT_EQ(p.controller.getAngle(), c.speed);
}

INSTANTIATE_TEST_SUITE_P(Table, RawSpeed,
                         testing::Values(RawCase{"FastFullStep", 10, 2, 13, true, 1, true},
                                         RawCase{"FastCapped", 10, 2, 30, true, 6, true},
                                         RawCase{"FastCappedNegative", 10, 2, -30, true, -6, true},
                                         RawCase{"FastNaNHolds", 10, 2, kNaN, true, 0, true},
                                         RawCase{"RotateUncapped", 0, 0, 10, false, 10, false},
                                         RawCase{"RotateAtLimit", 0, 0, -6, false, -6, true},
                                         RawCase{"RotateNaNHolds", 0, 0, kNaN, false, 0, true},
                                         RawCase{"RotateInfinityHolds", 0, 0, -kInf, false, 0, false}),
                         [](const testing::TestParamInfo<RawCase>& info) { return info.param.name; });

}  // namespace
