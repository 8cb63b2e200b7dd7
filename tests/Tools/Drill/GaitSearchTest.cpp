#include "drill/GaitSearch.h"

#include <gtest/gtest.h>

#include <string>

#include "Utilities/Config.h"

namespace {

const drill::SearchSpace& space(const std::string& name) {
    for (const drill::SearchSpace& s : drill::searchSpaces())
        if (s.name == name)
            return s;
    throw std::runtime_error("no search space " + name);
}

// A candidate keeps the profile's shape: a swing a b b a and a lift h h -h -h, so that the foot
// lands where the step ends; the items no dimension names stay as they were.
TEST(GaitSearch, CandidatesAreWrittenIntoTheGaitFileAsProfiles) {
    config.add("backWalk");
    config["backWalk"].addGroup("backwalk");
    ConfigGroup& group = config["backWalk"]["backwalk"];
    group.add("speed", "0.5");
    group.add("Xankle", "0.1 0.2 0.2 0.1");
    group.add("Zankle", "0.4 0.4 -0.4 -0.4");
    group.add("Xtorso", "0.25");

    const drill::SearchSpace& backward = space("backward");
    EXPECT_EQ(drill::currentValues(backward), (std::vector<double>{0.5, 0.1f, 0.2f, 0.4f}));
    drill::applyValues(backward, {0.625, 0.15, 0.3, 0.35});
    EXPECT_EQ(group["speed"].asString(), "0.625");
    EXPECT_EQ(group["Xankle"].asString(), "0.15 0.3 0.3 0.15");
    EXPECT_EQ(group["Zankle"].asString(), "0.35 0.35 -0.35 -0.35");
    EXPECT_EQ(group["Xtorso"].asString(), "0.25");

    // Reading back gives what was written.
    const std::vector<double> read = drill::currentValues(backward);
    const std::vector<double> written = {0.625, 0.15, 0.3, 0.35};
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(read[i], written[i], 1e-6);
}

}  // namespace
