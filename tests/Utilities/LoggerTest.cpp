/*
 * Checks the log registry through the files it writes under Logs/, and LogStream directly on a
 * string stream. Adding a name opens its file, indexing the logger by that name gives the stream,
 * and the text reaches the file at flush(). The registry outlives each test, so every test
 * registers names of its own.
 */
#include "Utilities/Logger.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Mathematics/Vector.h"

namespace {

namespace fs = std::filesystem;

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
        previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "logger-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        fs::create_directory(directory / "Logs");
        fs::current_path(directory);
    }
    void TearDown() override {
        // Leave the directory before deleting it, or the process would be left with a working
        // directory that is gone.
        fs::current_path(previous);
        fs::remove_all(directory);
    }
    fs::path logs() const { return directory / "Logs"; }

    fs::path previous;
    fs::path directory;
};

TEST_F(LoggerFiles, FileIsNamedAfterTheNumberAsOneCharacter) {
    struct Case {
        int number;
        const char* file;
    };
    // Not "Agent" itself: the registry lives for the whole test process.
    const Case cases[] = {{7, "Number7.log"}, {10, "Number:.log"}, {11, "Number;.log"}, {0, "Number0.log"}};
    // The character is '0' plus the number, so 10 and 11 give the two that follow '9' in ASCII,
    // ':' and ';'.
    for (const Case& c : cases) {
        logger.add("Number", c.number, nullptr);
        EXPECT_TRUE(fs::exists(logs() / c.file)) << c.file;
    }
    logger.add("Plain", nullptr);
    EXPECT_TRUE(fs::exists(logs() / "Plain.log"));
}

TEST_F(LoggerFiles, LinesHoldExactlyWhatWasWrittenInFixedNotation) {
    {
        // The inner block closes this stream, so the old text is on disk before add() empties the
        // file.
        std::ofstream old(logs() / "Format3.log");
        old << "left from an earlier run\n";
    }
    Timer timer;
    logger.add("Format", 3, &timer);
    logger["Format"] << 0.5 << std::endl;
    logger["Format"] << "TAB !!!!" << std::endl;
    logger["Format"] << 2 << ' ' << 2.0 << ' ' << 0.1f << ' ' << Vector(1, 2, 3) << std::endl;
    // Three line ends have been written by now, and std::endl would normally flush each of them.
    EXPECT_EQ(readFile(logs() / "Format3.log"), "") << "a line end wrote the file";
    logger.flush();
    EXPECT_EQ(readFile(logs() / "Format3.log"),
              "0.500000\nTAB !!!!\n2 2.000000 0.100000 (vector: 1.000000, 2.000000, 3.000000 )\n");
}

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
    // Unregistered names share one stream, so a misspelt name loses its text without an error.
    LogStream& nobody = logger["Nobody"];
    EXPECT_EQ(&nobody, &logger["agent"]);  // names are case-sensitive
    nobody << "lost " << 1.5 << std::endl << std::fixed;
    nobody.newCycle();

    // Without the folder the file cannot be opened, and the logger must not create the folder
    // itself.
    fs::remove_all(logs());
    logger.add("NoFolder", 1, nullptr);
    logger["NoFolder"] << "lost" << std::endl;
    EXPECT_FALSE(fs::exists(logs()));
    EXPECT_TRUE(fs::is_empty(directory));
}

TEST(LogStream, NewCycleWritesTheCycleAsUnsigned) {
    std::ostringstream out;
    Timer timer;
    LogStream stream(&out, &timer);
    stream << "a";
    stream.newCycle();
    // Before this the cycle is -1, printed as the unsigned 32-bit 4294967295. A stream without a
    // timer prints 0.
    timer.resetCycle(42);
    stream.newCycle();
    LogStream noTimer(&out, nullptr);
    noTimer.newCycle();
    EXPECT_EQ(out.str(), "a\n[4294967295]\n\n[42]\n\n[0]\n");
}

TEST(LogStream, FormatManipulatorsReachTheOutput) {
    std::ostringstream out;
    LogStream stream(&out, nullptr);
    // Manipulators set by the caller replace the default fixed notation.
    stream << std::scientific << 0.5 << ' ' << std::hex << 255 << std::endl;
    EXPECT_EQ(out.str(), "5.000000e-01 ff\n");
}

}  // namespace
