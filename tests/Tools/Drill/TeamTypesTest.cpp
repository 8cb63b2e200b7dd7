#include "drill/Session.h"
#include "drill/Team.h"

#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

// The team table the team scripts and the team drills both read.
TEST(TeamTypes, TheShippedTableSuitsTheServer) {
    const std::array<int, 12> types = drill::teamTypes(std::string(SOURCE_DIR) + "/scripts/team-types.txt");
    std::array<int, 5> perType{};
    for (int number = 1; number <= drill::Team::size; ++number) {
        ASSERT_TRUE(types[number] == 0 || types[number] == 2 || types[number] == 4) << number;
        ++perType[types[number]];
    }
    // At most 7 of one type, at least 3 types, the two commonest at most 9 together.
    std::sort(perType.rbegin(), perType.rend());
    EXPECT_LE(perType[0], 7);
    EXPECT_GT(perType[2], 0);
    EXPECT_LE(perType[0] + perType[1], 9);
}

TEST(TeamTypes, CommentsAreSkippedAndAMissingNumberIsAnError) {
    TempDir dir;
    std::string table = "# number type\n";
    for (int number = 1; number <= 11; ++number)
        table += std::to_string(number) + " " + (number == 5 ? "4  # a comment" : "0") + "\n";
    dir.write("types.txt", table);
    EXPECT_EQ(drill::teamTypes((dir.path() / "types.txt").string())[5], 4);

    dir.write("short.txt", "1 0\n2 0\n");
    EXPECT_THROW(drill::teamTypes((dir.path() / "short.txt").string()), drill::DrillError);
    EXPECT_THROW(drill::teamTypes((dir.path() / "none.txt").string()), drill::DrillError);
}
