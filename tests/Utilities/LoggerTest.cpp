/*
 * Checks the agent's logs at two levels. The LoggerFiles tests go through the shared logger or a
 * LogFile and compare the files in Logs/, where text shows up after a flush or once the log is
 * closed. The LogStream tests write to a string and compare it with what a standard stream gives
 * for the same values. The logger keeps its registrations from one test to the next, so each test
 * registers names that no other uses.
 */
#include "Utilities/Logger.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Mathematics/Vector.h"

namespace {

namespace fs = std::filesystem;

// Gives "" for a missing file as well as for an empty one, so tests that care about the difference
// ask fs::exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Runs each test in a fresh working directory holding an empty Logs/, as the
// agent's own working directory does.
class LoggerFiles : public testing::Test {
protected:
    void SetUp() override {
        // Kept before anything can fail, since TearDown goes back to it.
        previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "logger-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
        // directory is taken from the pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        fs::create_directory(directory / "Logs");
        fs::current_path(directory);
    }
    void TearDown() override {
        // Leaves the folder before it is removed, so the process does not stay in a working
        // directory that is gone.
        fs::current_path(previous);
        fs::remove_all(directory);
    }
    fs::path logs() const { return directory / "Logs"; }

    fs::path previous;
    fs::path directory;
};

// The number is added to the character '0': 7 gives '7', but 10 gives ':' and 11 gives ';', the
// characters that follow '9'. The files exist as soon as they are registered.
TEST_F(LoggerFiles, FileIsNamedAfterTheNumberAsOneCharacter) {
    struct Case {
        int number;
        const char* file;
    };
    // Not "Agent" itself: the registry lives for the whole test process.
    const Case cases[] = {{7, "Number7.log"}, {10, "Number:.log"}, {11, "Number;.log"}, {0, "Number0.log"}};
    for (const Case& c : cases) {
        logger.add("Number", c.number, nullptr);
        EXPECT_TRUE(fs::exists(logs() / c.file)) << c.file;
    }
    logger.add("Plain", nullptr);
    EXPECT_TRUE(fs::exists(logs() / "Plain.log"));
}

TEST_F(LoggerFiles, LinesHoldExactlyWhatWasWrittenInFixedNotation) {
    {
        // The inner block closes this stream, so the old text is on disk before the registration
        // that has to empty the file.
        std::ofstream old(logs() / "Format3.log");
        old << "left from an earlier run\n";
    }
    Timer timer;
    logger.add("Format", 3, &timer);
    logger["Format"] << 0.5 << std::endl;
    logger["Format"] << "TAB !!!!" << std::endl;
    // The int 2 stays "2" while the double 2.0 gets six decimals, so the type decides the format,
    // not the value.
    logger["Format"] << 2 << ' ' << 2.0 << ' ' << 0.1f << ' ' << Vector(1, 2, 3) << std::endl;
    EXPECT_EQ(readFile(logs() / "Format3.log"), "") << "a line end wrote the file";
    logger.flush();
    EXPECT_EQ(readFile(logs() / "Format3.log"),
              "0.500000\nTAB !!!!\n2 2.000000 0.100000 (vector: 1.000000, 2.000000, 3.000000 )\n");
}

// The second add changes nothing about where "Twice" writes, but it still opens its own file and
// thereby empties it.
TEST_F(LoggerFiles, FirstRegistrationOfANameStaysInUse) {
    logger.add("Twice", 1, nullptr);
    {
        std::ofstream old(logs() / "Twice2.log");
        old << "old";
    }
    logger.add("Twice", 2, nullptr);
    logger["Twice"] << "first" << std::endl;
    logger.flush();
    EXPECT_EQ(readFile(logs() / "Twice1.log"), "first\n");
    EXPECT_EQ(readFile(logs() / "Twice2.log"), "");  // emptied all the same
}

TEST_F(LoggerFiles, UnregisteredAndUnopenableStreamsWriteNothing) {
    // All unknown names share one stream that discards what it gets, manipulators and cycle marks
    // included. Callers need not ask whether a log exists.
    LogStream& nobody = logger["Nobody"];
    EXPECT_EQ(&nobody, &logger["agent"]);  // names are case-sensitive
    nobody << "lost " << 1.5 << std::endl << std::fixed;
    nobody.newCycle();

    // Without Logs/ the file cannot be opened. The log has to stay silent, and neither make the
    // folder nor write elsewhere.
    fs::remove_all(logs());
    logger.add("NoFolder", 1, nullptr);
    logger["NoFolder"] << "lost" << std::endl;
    EXPECT_FALSE(fs::exists(logs()));
    EXPECT_TRUE(fs::is_empty(directory));
}

// A line that would pass the limit closes the log for good, so even a later line that would fit is
// lost.
TEST_F(LoggerFiles, ALogPastItsLimitIsClosedWithALineThatSaysSo) {
    struct Case {
        const char* name;
        std::vector<std::string> writes;  // "|" flushes the log there
        std::string file;                 // before the closing line
    };
    // A limit of 20 bytes; each line of "line n" takes 7.
    const std::vector<Case> cases = {
        {"Lines", {"line 1\n", "line 2\n", "line 3\n", "line 4\n", "line 5\n"}, "line 1\nline 2\n"},
        {"Exact", {"line 1\n", "line 2\n", "line\n", "late\n"}, "line 1\nline 2\nline\n"},
        {"OneLongLine", {"a line that does not fit\n", "short\n"}, ""},
        {"FlushedMidLine", {"line 1\nhalf", "|", " a longer line\n"}, "line 1\nhalf\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = logs() / (std::string(c.name) + ".log");
        {
            LogFile log(path.string(), nullptr, 20);
            for (const std::string& text : c.writes) {
                if (text == "|")
                    log.flush();
                else
                    log << text;
            }
            log.flush();
            // Has no effect on the file, since each case has passed its limit by now.
            log << "after the flush" << std::endl;
        }
        EXPECT_EQ(readFile(path), c.file + LogFileBuffer::closingLine(20));
    }
    // Below its limit a log holds all that was written.
    {
        LogFile log((logs() / "Below.log").string(), nullptr, 20);
        // No flush follows, so the end of the block has to write the 14 bytes out.
        log << "line 1" << std::endl << "line 2" << std::endl;
    }
    EXPECT_EQ(readFile(logs() / "Below.log"), "line 1\nline 2\n");
}

// Each call writes a line end, the cycle in brackets and another line end. A timer that was not
// reset shows 4294967295, which is -1 as an unsigned 32-bit number, and a stream without a timer
// shows 0.
TEST(LogStream, NewCycleWritesTheCycleAsUnsigned) {
    std::ostringstream out;
    Timer timer;
    LogStream stream(&out, &timer);
    stream << "a";
    stream.newCycle();
    timer.resetCycle(42);
    stream.newCycle();
    LogStream noTimer(&out, nullptr);
    noTimer.newCycle();
    EXPECT_EQ(out.str(), "a\n[4294967295]\n\n[42]\n\n[0]\n");
}

// What an output stream in the log's format writes for the same values.
template <typename... Values>
std::string streamed(const Values&... values) {
    std::ostringstream out;
    out.setf(std::ios::fixed, std::ios::floatfield);
    (out << ... << values);
    return out.str();
}

// The counterpart of streamed(). It sets no format on out, so the fixed notation has to come from
// LogStream.
template <typename... Values>
std::string logged(const Values&... values) {
    std::ostringstream out;
    LogStream stream(&out, nullptr);
    (stream << ... << values);
    return out.str();
}

TEST(LogStream, WritesEveryValueAsTheOutputStreamWould) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Picked for the sixth decimal and for length: 5e-7 lies next to the rounding border, -1e-7
    // becomes zero but keeps its sign, and the largest double needs 309 digits before the point.
    const double doubles[] = {0.0,
                              -0.0,
                              0.5,
                              2.0,
                              0.1,
                              -1e-7,
                              5e-7,
                              2.5e-7,
                              1.0000005,
                              123456.0000005,
                              1e300,
                              -std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              nan,
                              -nan,
                              inf,
                              -inf};
    for (const double d : doubles)
        EXPECT_EQ(logged(d), streamed(d)) << d;
    const float floats[] = {0.1f, -3.75f, 1e30f, std::numeric_limits<float>::max(), 0.0000004999f};
    for (const float f : floats)
        EXPECT_EQ(logged(f), streamed(f)) << f;
    EXPECT_EQ(logged(std::numeric_limits<int>::min(), ' ', std::numeric_limits<long long>::min(), ' ',
                     std::numeric_limits<unsigned long long>::max(), ' ', short{-7}, ' ', 42u, ' ', -1L),
              streamed(std::numeric_limits<int>::min(), ' ', std::numeric_limits<long long>::min(), ' ',
                       std::numeric_limits<unsigned long long>::max(), ' ', short{-7}, ' ', 42u, ' ', -1L));
    // Bools come out as 1 and 0, and all three character types as characters, not as numbers.
    const std::string text = "side : ";
    const std::string_view view = " rotSide : ";
    EXPECT_EQ(logged(text, true, false, view, 'x', static_cast<signed char>('y'),
                     static_cast<unsigned char>('z'), "TAB !!!!", Vector(1, -0.5f, 3)),
              streamed(text, true, false, view, 'x', static_cast<signed char>('y'),
                       static_cast<unsigned char>('z'), "TAB !!!!", Vector(1, -0.5f, 3)));

    // Any double at all: random bit patterns, and random values of the size the skills log.
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t bits = random();
        double d = 0;
        // Copies the bits instead of converting the number, so NaNs, infinities and tiny values
        // can turn up as well.
        std::memcpy(&d, &bits, sizeof d);
        const double a = angle(random);
        const float f = static_cast<float>(a);
        ASSERT_EQ(logged(d, ' ', a, ' ', f), streamed(d, ' ', a, ' ', f)) << bits;
    }
}

// A manipulator has to govern the values after it, so LogStream cannot write all numbers as fixed
// decimals regardless: 255 after std::hex is "ff".
TEST(LogStream, FormatManipulatorsReachTheOutput) {
    std::ostringstream out;
    LogStream stream(&out, nullptr);
    stream << std::scientific << 0.5 << ' ' << std::hex << 255 << std::endl;
    EXPECT_EQ(out.str(), "5.000000e-01 ff\n");
}

}  // namespace
