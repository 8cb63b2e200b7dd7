/*
 * Runs a Connection against a TestServer on the loopback address to check the framing, a length
 * header followed by the text. Link joins the two; a test then pushes bytes from the server and
 * reads them with getMessage, or calls sendMessage and lets the server receive. getMessage returns
 * false once the link has ended and must then leave the caller's string alone. A server that stays
 * silent aborts the process instead, so that case is a death test.
 */
#include "Connection/Connection.h"

#include "Support/TempDir.h"
#include "Support/TestServer.h"
#include "Utilities/Logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A connected pair. The server is declared first because members are initialised in that order and
// the connection needs its port. init comes before accept on the same thread, so it must succeed
// without waiting for the accept.
struct Link {
    TestServer server;
    Connection connection{"127.0.0.1", server.port()};
    Link() {
        testing::internal::CaptureStdout();  // the "connecting to" line
        const bool connected = connection.init();
        // Ends the capture before the expectations, so that their failure messages are not
        // swallowed with the captured line.
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(connected);
        EXPECT_TRUE(server.accept());
    }
};

}  // namespace

TEST(Connection, ReceivesFramedTexts) {
    // The 21-byte frame has a null byte after 17 characters, and the text ends there. Lengths 0
    // and -4 are valid and give an empty text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {TestServer::frame("(time (now 48.08))"), "(time (now 48.08))"},
        {TestServer::frame(std::string("(time (now 1.00))\0(GS", 21)), "(time (now 1.00))"},
        {TestServer::header(0), ""},
        {TestServer::header(-4), ""},
        {TestServer::frame(std::string(Connection::maxMessageLength, 'x')),
         std::string(Connection::maxMessageLength, 'x')},
    };
    // One link serves all cases, so a message that consumed too few or too many bytes would spoil
    // the next one.
    Link link;
    for (const auto& [bytes, text] : cases) {
        link.server.sendRaw(bytes);
        // A non-empty start value shows that an empty message really overwrites the string.
        std::string msg = "previous";
        ASSERT_TRUE(link.connection.getMessage(msg));
        EXPECT_EQ(msg, text);
    }
    // a close leaves the caller's text as it was, also in the middle of a message
    link.server.sendRaw(TestServer::header(50) + "(time");
    link.server.close();
    std::string msg = "previous";
    EXPECT_FALSE(link.connection.getMessage(msg));
    EXPECT_EQ(msg, "previous");
    // Asking again after the end reports the end again.
    EXPECT_FALSE(link.connection.getMessage(msg));
}

TEST(Connection, HandsOutEveryMessageOfABurstInTurn) {
    // More than the receive buffer holds, so messages are cut at its end and completed by the
    // next receive; the longest possible message comes last but one.
    const std::vector<std::string> texts = {
        "(time (now 48.08))",   "",
        std::string(9000, 'a'), "(GS (t 0.00) (pm BeforeKickOff))",
        std::string(6000, 'b'), std::string(Connection::maxMessageLength, 'c'),
        "(time (now 48.10))"};
    std::string burst;
    for (const std::string& text : texts)
        burst += text.empty() ? TestServer::header(-2) : TestServer::frame(text);
    Link link;
    link.server.sendRaw(burst);
    // Closed before the first read: all the messages must still be handed out before the end is
    // reported.
    link.server.close();
    std::string msg;
    for (const std::string& text : texts) {
        ASSERT_TRUE(link.connection.getMessage(msg));
        EXPECT_EQ(msg, text);
    }
    EXPECT_FALSE(link.connection.getMessage(msg));
}

TEST(Connection, SendsFramedTextsAndNothingForAnEmptyOne) {
    Link link;
    link.connection.sendMessage("");
    link.connection.sendMessage("(scene rsg/agent/nao/nao_hetero.rsg 0)");
    link.connection.sendMessage("");
    link.connection.sendMessage(std::string(20000, 'j'));
    // The empty text was sent first, so getting this one first shows that nothing went out for it.
    EXPECT_EQ(link.server.receive(), "(scene rsg/agent/nao/nao_hetero.rsg 0)");
    EXPECT_EQ(link.server.receive(), std::string(20000, 'j'));
    EXPECT_EQ(link.server.receive(100ms), std::nullopt) << "an empty text sent a header";
}

TEST(Connection, AnOverlongOrNegativeLengthEndsTheLinkForGood) {
    // -5 is the first length tested below the accepted -4, and the other is one above the maximum.
    // The link does not recover, so each length gets a new one.
    for (const std::int32_t length : {Connection::maxMessageLength + 1, -5}) {
        SCOPED_TRACE(length);
        Link link;
        EXPECT_FALSE(link.connection.frameBroken());
        // Sent in one go, so the valid frame behind the bad header may already have been received
        // when the header is refused. It must still not be handed out.
        link.server.sendRaw(TestServer::frame("(time (now 1.00))") + TestServer::header(length) +
                            TestServer::frame("(time (now 1.02))"));
        std::string msg;
        ASSERT_TRUE(link.connection.getMessage(msg));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(link.connection.getMessage(msg));
        EXPECT_FALSE(link.connection.getMessage(msg)) << "nothing after the broken frame";
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::StartsWith("the server sent a malformed frame: its header ("));
        EXPECT_TRUE(link.connection.frameBroken());
        EXPECT_EQ(msg, "(time (now 1.00))");
    }
}

TEST(ConnectionDeathTest, SilenceAbortsWithTheLogWritten) {
    struct Case {
        std::string bytes;  // then the server falls silent
        const char* error;
    };
    // The errors are regular expressions, hence the escaped parentheses. In the second case 20
    // bytes are announced and 5 arrive, so the silence falls inside a message.
    const std::vector<Case> cases = {
        {"", "\\(selectInput\\) select failed Resource temporarily unavailable"},
        {TestServer::header(20) + "(time", "\\(selectInput\\) select failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Created outside EXPECT_DEATH, whose statement runs in a child process, so that the log
        // can be read here after the child has died.
        TempDir dir;
        const std::string logFile = (dir.path() / "Aborting.log").string();
        EXPECT_DEATH(
            {
                Logger::logStreams->add("Aborting", std::make_unique<LogFile>(logFile, nullptr));
                logger["Aborting"] << "last line" << std::endl;
                TestServer server;
                Connection connection("127.0.0.1", server.port(), 300ms);
                connection.init();
                server.accept();
                server.sendRaw(c.bytes);
                std::string msg;
                while (connection.getMessage(msg)) {
                }
            },
            c.error);
        EXPECT_EQ(dir.read("Aborting.log"), "last line\n");
    }
}
