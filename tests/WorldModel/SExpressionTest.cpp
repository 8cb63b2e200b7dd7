/*
 * Checks the number readers and the list cursor of the s-expression code. readFloat is held
 * against std::from_chars on random decimals, then readFloat and readInt against good and
 * malformed text, with the rule that a failed read leaves its target as it was. The cursor test
 * walks one nested message from front to back, each call going on where the last one stopped.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "WorldModel/SExpression.h"

namespace {

float fromChars(const std::string& text) {
    float v = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

}  // namespace

// Plain decimals take a fast path; it must give exactly the correctly rounded float.
TEST(SExpression, DecimalsReadAsTheCorrectlyRoundedFloat) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15);
        const int decimals = static_cast<int>(random() % (std::min(digits, 8) + 1));
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            // With no decimals d never equals digits, so no point is written; with as many
            // decimals as digits the point comes first, as in ".25".
            if (d == digits - decimals)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        float read = 0.0f;
        ASSERT_TRUE(sexpr::readFloat(text, read)) << text;
        // Comparing bits also catches a lost sign, since -0.0f == 0.0f holds.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(fromChars(text))) << text;
    }
}

TEST(SExpression, NumbersMustBeWholeFiniteAndFitTheirType) {
    struct Case {
        const char* text;
        bool readable;
        float value;
    };
    const Case floats[] = {
        {"-12.43", true, -12.43f}, {"-0.00", true, -0.0f},
        {"1e3", true, 1000.0f},    {"0.000000001", true, 1e-9f},
        {"3.2)", false, 0},        {"", false, 0},
        {"-", false, 0},           {".", false, 0},
        {"1.2.3", false, 0},       {"nan", false, 0},
        {"inf", false, 0},         {"1e39", false, 0},
        {"+1", false, 0},          {"5,00", false, 0},
        {"0x10", false, 0},        {"1 ", false, 0},
    };
    for (const Case& c : floats) {
        float v = 42.0f;
        EXPECT_EQ(sexpr::readFloat(c.text, v), c.readable) << c.text;
        EXPECT_EQ(v, c.readable ? c.value : 42.0f) << c.text;
    }
    int n = 42;
    EXPECT_TRUE(sexpr::readInt("-7", n));
    EXPECT_EQ(n, -7);
    // 2147483648 is one more than a 32-bit int can hold.
    for (const char* bad : {"2147483648", "99999999999", "7.0", "", "x"}) {
        n = 42;
        EXPECT_FALSE(sexpr::readInt(bad, n)) << bad;
        EXPECT_EQ(n, 42);
    }
}

TEST(SExpression, CursorWalksNestedListsOnce) {
    const std::string text = "(P (team Probe) (id 9) (head (pol 1.00 -2.00 3.00)) x)";
    sexpr::Cursor cursor(text);
    ASSERT_TRUE(cursor.enterList());
    EXPECT_EQ(cursor.atom(), "P");
    ASSERT_TRUE(cursor.enterList());
    EXPECT_EQ(cursor.atom(), "team");
    EXPECT_EQ(sexpr::singleAtom(cursor), "Probe");
    cursor.leaveList();
    cursor.skipItem();  // (id 9)
    ASSERT_TRUE(cursor.enterList());
    EXPECT_EQ(cursor.atom(), "head");
    cursor.leaveList();  // with its (pol ...) inside
    EXPECT_EQ(cursor.atom(), "x");
    // The outer list's closing parenthesis is still unread: the end meant here is that of the
    // current list.
    EXPECT_TRUE(cursor.atEnd());

    EXPECT_EQ(sexpr::findClose(text, 0), text.size() - 1);
    // The only closing parenthesis belongs to the inner list, so the one opened at 0 has no match.
    EXPECT_EQ(sexpr::findClose("(a (b)", 0), std::string_view::npos);
}
