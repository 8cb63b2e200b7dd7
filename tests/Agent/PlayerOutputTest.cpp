// The real agent with its standard output and error on pipes that nobody reads: it must go on
// answering the server, and end when asked.

#include "Support/AgentProcess.h"
#include "Support/EffectorText.h"
#include "Support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr std::size_t handshakeMessages = 12;  // scene, init, ten beams

std::vector<std::string> recorded() {
    return readMessageLines(std::string(TEST_DATA_DIR) + "/start-messages.txt");
}

// A recorded cycle message in play on: the decision prints the ball's distance and angle.
std::string playOnMessage() {
    std::string message = recorded()[handshakeMessages];
    const std::string mode = "(pm BeforeKickOff)";
    message.replace(message.find(mode), mode.size(), "(pm PlayOn)");
    return message;
}

// A pipe the test holds the reading end of, closed on exec so that the agent holds only its end.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        readEnd = ends[0];
        writeEnd = ends[1];
    }
    ~Pipe() {
        ::close(readEnd);
        closeWriter();
    }
    void closeWriter() {
        if (writeEnd >= 0)
            ::close(writeEnd);
        writeEnd = -1;
    }
    void fill() const {
        ::fcntl(writeEnd, F_SETFL, O_NONBLOCK);
        const std::string block(4096, 'f');
        while (::write(writeEnd, block.data(), block.size()) > 0) {
        }
    }
    // Everything left in the pipe once every writer has gone.
    std::string readAll() const {
        std::string text;
        char chunk[4096];
        ssize_t count;
        while ((count = ::read(readEnd, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(count));
        return text;
    }
};

struct Match {
    TestServer server;
    AgentProcess agent;
    Match() { agent.usePort(server.port()); }
    void handshake(const std::vector<std::string>& arguments, int out, int err) {
        agent.start(arguments, out, err);
        ASSERT_TRUE(server.accept());
        const std::vector<std::string> messages = recorded();
        ASSERT_TRUE(server.answer({messages.begin(), messages.begin() + handshakeMessages}));
    }
};

}  // namespace

TEST(PlayerOutput, AnUnreadStandardOutputDropsWholeLinesAndTheAgentAnswersEveryMessage) {
    constexpr int cycles = 10000;
    Pipe out;
    Match match;
    match.handshake({"--number", "9"}, out.writeEnd, -1);
    out.closeWriter();
    const std::string message = playOnMessage();
    for (int i = 0; i < cycles; ++i)
        ASSERT_TRUE(match.server.drive({message}, 5s)) << "no answer to play-on message " << i;
    match.server.close();
    EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(0));

    // every line the pipe carried is whole; the others are counted once, at the end
    const std::string text = out.readAll();
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "an unfinished last line";
    long lines = 0;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        ASSERT_THAT(text.substr(start, end - start),
                    testing::MatchesRegex("connecting to TCP .*|dist : [-0-9.e+]+| angle : [-0-9.e+]+"))
            << "a line that is not whole";
        ++lines;
    }
    const std::string err = match.agent.err();
    const std::string said = "dropped ";
    const std::string why = " lines of standard output: nobody read them in time\n";
    ASSERT_THAT(err, testing::MatchesRegex(said + "[0-9]+" + why));
    EXPECT_EQ(lines + std::stol(err.substr(said.size())), 1 + 2 * cycles);
}

TEST(PlayerOutput, FullPipesHoldUpNeitherTheCyclesNorTheEnd) {
    struct Case {
        const char* name;
        bool stop;  // SIGTERM instead of the server closing the link
    };
    for (const Case& c : {Case{"the server closes", false}, Case{"SIGTERM", true}}) {
        SCOPED_TRACE(c.name);
        Pipe out;
        Pipe err;
        out.fill();
        err.fill();
        Match match;
        match.handshake({"--number", "9"}, out.writeEnd, err.writeEnd);
        out.closeWriter();
        err.closeWriter();
        ASSERT_TRUE(match.server.drive(std::vector<std::string>(200, playOnMessage())));
        if (c.stop)
            match.agent.signal(SIGTERM);
        else
            match.server.close();
        EXPECT_EQ(match.agent.wait(2s), ExitStatus::exitedWith(0));
        EXPECT_THAT(match.agent.dir().read("Logs/Agent9.log"), testing::HasSubstr("think cycle: 200 cycles"));
    }
}
