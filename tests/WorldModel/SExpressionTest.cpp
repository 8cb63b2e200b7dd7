#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

// The cursor reads a number as readFloat reads the atom there, to the bit and to the same place,
// whatever the text after it: numbers near the end of the view (with digits beyond it that must
// not be read), signs, points, exponents, overlong digits and words that are no numbers.
TEST(SExpression, CursorNumberReadsWhatReadFloatReadsOfTheAtom) {
    std::mt19937_64 random(11);
    const auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
    const auto digits = [&](std::size_t n) {
        std::string d;
        for (std::size_t i = 0; i < n; ++i)
            d += static_cast<char>('0' + random() % 10);
        return d;
    };
    std::string beyond;
    for (int i = 0; i < 20; ++i)
        beyond += "9)";
    for (int round = 0; round < 300000; ++round) {
        std::string atom;
        if (round % 4 == 0) {
            // Any short word of number characters.
            for (std::size_t n = random() % 12; n > 0; --n)
                atom += pick("0123456789.-+eExn");
        } else {
            // [-]digits[.digits][tail]: up to 10 digits either side, the server's kind mostly.
            if (random() % 2)
                atom += '-';
            atom += digits(random() % 11);
            if (random() % 4 != 0)
                atom += '.' + digits(random() % 11);
            if (random() % 8 == 0)
                atom += std::string(1, pick("eE")) + (random() % 2 ? "-" : "") + digits(random() % 4);
            if (random() % 16 == 0)
                atom += pick("x.-+");
        }
        const std::string after = std::string(random() % 3, pick(" )(")) + digits(random() % 20);
        const std::string leading(random() % 3, ' ');
        const std::string buffer = leading + atom + after + beyond;
        const std::string_view text(buffer.data(),
                                    leading.size() + atom.size() + after.size() * (random() % 2));

        sexpr::Cursor reference(text);
        const std::string_view expected = reference.atom();
        float expectedValue = 42.0f;
        const bool expectedRead = sexpr::readFloat(expected, expectedValue);

        // The same text in the larger buffer and alone on the heap, where the sanitizers catch a
        // read past its end.
        const std::vector<char> alone(text.begin(), text.end());
        for (const std::string_view view : {text, std::string_view(alone.data(), alone.size())}) {
            sexpr::Cursor cursor(view);
            float value = 42.0f;
            const bool read = cursor.number(value);
            ASSERT_EQ(read, expectedRead) << '"' << text << '"';
            ASSERT_EQ(cursor.offset(), reference.offset()) << '"' << text << '"';
            ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expectedValue))
                << '"' << text << '"';
        }
    }
}
