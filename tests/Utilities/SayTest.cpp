/*
 * Covers a record filled from messages with fixed columns: its starting values, the column layout
 * and texts that are too short.
 */
#include "Utilities/Say.h"

#include <gtest/gtest.h>

namespace {

TEST(Say, StartsWithPlacesTwoToEleven) {
    const Say say;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(say.place[i], i + 2);
    EXPECT_EQ(say.place[10], 0);
    EXPECT_FALSE(say.fall);
    EXPECT_EQ(say.time, 0);
    EXPECT_TRUE(say.heard.empty());
    EXPECT_TRUE(say.said.str().empty());
    EXPECT_FALSE(say.isHeard());
}

TEST(Say, ReadsTheFixedColumns) {
    Say say;
    // Columns 1 to 5 hold the time and column 6 the fall letter. Places take columns 6 to 15, so
    // the fall letter is also place[0].
    const std::string message = "x01234FABCDEFGHIJ";
    EXPECT_EQ(say.changeCharToTime(message), 1234);
    EXPECT_TRUE(say.isFall(message));
    EXPECT_EQ(say.talk(message), 'F');
    say.calculatePlace(message);
    EXPECT_EQ(say.place[0], 'F');
    EXPECT_EQ(say.place[9], 'I');
    EXPECT_EQ(say.place[10], 0);

    EXPECT_FALSE(say.isFall("x00000S"));
    EXPECT_EQ(say.talk("x00000S"), 'S');
}

TEST(Say, ShortTextsLeaveTheRecordAlone) {
    Say say;
    EXPECT_EQ(say.changeCharToTime("x54321"), 54321);  // six characters are enough
    EXPECT_TRUE(say.isFall("x54321F"));
    for (std::string_view shortText : {"", "x", "x1234"})
        EXPECT_EQ(say.changeCharToTime(shortText), 54321);
    // Relies on the fall set above: isFall() repeats the last state, while talk() falls back to
    // 'S'.
    for (std::string_view shortText : {"", "x54321"}) {
        EXPECT_TRUE(say.isFall(shortText));
        EXPECT_EQ(say.talk(shortText), 'S');
    }
    say.calculatePlace("x54321F01234567");  // fifteen characters: one code short
    EXPECT_EQ(say.place[0], 2);
    EXPECT_EQ(say.place[9], 11);
}

}  // namespace
