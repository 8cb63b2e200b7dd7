/*
 * Checks the exact text that Command builds for a message: how numbers are written and in which
 * order the parts follow. The tests either fill a Command through its setters, call setFinal and
 * compare getFinal with literal text, or hold appendNumber against std::to_chars. The last one
 * also fills the shared config, from which the scene part is taken.
 */
#include "Command/Command.h"

#include "Mathematics/Vector.h"
#include "Utilities/Config.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <utility>
#include <vector>

TEST(Command, NumbersPrintAsAStreamPrintsADouble) {
    // Six significant digits, trailing zeros dropped. The exponent after rounding picks the form:
    // 100000 (5) and 0.0001 (-4) stay plain, while 1234567 (6) and 0.0000125 (-5) turn scientific.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.0f, "0"},
        {1.5f, "1.5"},
        {-0.1234567f, "-0.123457"},
        {0.0000125f, "1.25e-05"},
        {1234567.0f, "1.23457e+06"},
        {1.234567f, "1.23457"},
        {-6.0f, "-6"},
        {100000.0f, "100000"},
        {0.0001f, "0.0001"},
    };
    for (const auto& [speed, text] : cases) {
        Command command;
        command.addJoint("he1", speed);
        command.setFinal();
        EXPECT_EQ(command.getFinal(), std::string("(he1 ") + text + ")");
    }
}

// Whole numbers take a shorter way to their text; it must be the general format's text.
TEST(Command, WholeNumbersPrintAsTheGeneralFormatPrintsThem) {
    const auto general = [](double v) {
        std::array<char, 32> text;
        const auto written =
            std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::general, 6);
        // to_chars writes no terminating null, so the end comes from written.ptr.
        return std::string(text.data(), written.ptr);
    };
    const auto appended = [](double v) {
        std::string out;
        appendNumber(out, v);
        return out;
    };
    // Runs past a million on both sides because the form changes there: 999999 is printed in full,
    // 1000000 as 1e+06 and 1000010 as 1.00001e+06.
    for (int n = -1000010; n <= 1000010; ++n)
        ASSERT_EQ(appended(n), general(n)) << n;
    // Comparing texts lets NaN match and tells -0 from 0. 999999.5 is not whole, yet rounds up to
    // 1e+06.
    for (const double v :
         {0.0, -0.0, 0.5, -0.5, 999999.5, -999999.5, 1e6, 1e15, 1e-300, 5e-324,
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(appended(v), general(v)) << v;
}

TEST(Command, JoinsPartsInFixedOrder) {
    // the scene part comes from Agent/NAO/Rsg and Agent/Public/Type
    config.add("Agent");
    config["Agent"].addGroup("NAO");
    config["Agent"].addGroup("Public");
    config["Agent"]["NAO"].add("Rsg", "scene rsg/agent/nao/nao_hetero.rsg");
    config["Agent"]["Public"].add("Type", "4");
    Command command;
    // set in the reverse of the order they are sent in
    command.setRSG();
    command.addSay("u10rc05");
    command.setBeam(Vector(-2.5f, 0.0f, 90.0f));
    command.setInitial("Tolvarine", 9);
    command.addJoint("lae1", 0.0f);
    command.addJoint("rae1", 1.25f);
    command.addSay("x");
    command.setFinal();
    EXPECT_EQ(command.getFinal(),
              "(lae1 0)(rae1 1.25)(init (unum 9 ) (teamname Tolvarine))(beam -2.5 0 90)(say u10rc05x)"
              "(scene rsg/agent/nao/nao_hetero.rsg 4)");
    EXPECT_EQ(command.getFinalSay(), "(say u10rc05x)");

    // after clear, nothing is left; a message without a say payload has no say part at all
    command.clear();
    command.setFinal();
    EXPECT_EQ(command.getFinal(), "");
    command.clear();
    // The config still holds the scene entries, but without another setRSG no scene part appears.
    command.addJoint("he2", -3.0f);
    command.setBeam(Vector(-14.3f, 0.0f, 0.0f));
    command.setBeam(Vector(-1.0f, 2.0f, 0.0f));  // replaces the first beam
    command.setFinal();
    EXPECT_EQ(command.getFinal(), "(he2 -3)(beam -1 2 0)");
}
