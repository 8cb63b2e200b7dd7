#include <gtest/gtest.h>

#include <string>

#include "Support/SkillBody.h"
#include "Utilities/Config.h"

namespace {

// The backward and sideways steering walks swing the first phase of every unwinding step (and the
// backward walk its half step) by their own file's profile, every other phase by the straight
// gait's. The shipped files must agree there: any difference moves one foot against the other at
// every pair of steps, and on the real server the robot falls within a few metres.
TEST(SteeringWalkProfiles, ShippedSwingAndLiftMatchTheStraightGaits) {
    SkillBody body;  // loads the shipped Configs/
    struct Row {
        const char* file;
        const char* group;
        const char* straightFile;
        const char* straightGroup;
        const char* key;
    };
    const Row rows[] = {
        {"omniBackWalk", "omnibackwalk", "backWalk", "backwalk", "Xankle"},
        {"omniBackWalk", "omnibackwalk", "backWalk", "backwalk", "Zankle"},
        {"omniSideWalk", "omnisidewalk", "sideWalk", "sidewalk", "Yankle"},
        {"omniSideWalk", "omnisidewalk", "sideWalk", "sidewalk", "Zankle"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + row.key);
        const ConfigValue& own = config[row.file][row.group][row.key];
        const ConfigValue& straight = config[row.straightFile][row.straightGroup][row.key];
        for (int phase = 0; phase < 4; ++phase)
            EXPECT_EQ(own[phase].asFloat(), straight[phase].asFloat()) << "phase " << phase;
    }
}

}  // namespace
