#include "Connection/Connection.h"

#include "Support/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

struct Link {
    TestServer server;
    Connection connection{"127.0.0.1", server.port()};
    Link() {
        testing::internal::CaptureStdout();  // the "connecting to" line
        const bool connected = connection.init();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(connected);
        EXPECT_TRUE(server.accept());
    }
};

}  // namespace

TEST(Connection, ReceivesFramedTexts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {TestServer::frame("(time (now 48.08))"), "(time (now 48.08))"},
        {TestServer::frame(std::string("(time (now 1.00))\0(GS", 21)), "(time (now 1.00))"},
        {TestServer::header(0), ""},
        {TestServer::header(-4), ""},
        {TestServer::frame(std::string(Connection::maxMessageLength, 'x')),
         std::string(Connection::maxMessageLength, 'x')},
    };
    Link link;
    for (const auto& [bytes, text] : cases) {
        link.server.sendRaw(bytes);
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
    EXPECT_FALSE(link.connection.getMessage(msg));
}

TEST(Connection, SendsFramedTextsAndNothingForAnEmptyOne) {
    Link link;
    link.connection.sendMessage("");
    link.connection.sendMessage("(scene rsg/agent/nao/nao_hetero.rsg 0)");
    link.connection.sendMessage("");
    link.connection.sendMessage(std::string(20000, 'j'));
    EXPECT_EQ(link.server.receive(), "(scene rsg/agent/nao/nao_hetero.rsg 0)");
    EXPECT_EQ(link.server.receive(), std::string(20000, 'j'));
    EXPECT_EQ(link.server.receive(100ms), std::nullopt) << "an empty text sent a header";
}

TEST(ConnectionDeathTest, OverlongOrNegativeLengthAborts) {
    for (const std::int32_t length : {Connection::maxMessageLength + 1, -5}) {
        EXPECT_DEATH(
            {
                Link link;
                link.server.sendRaw(TestServer::header(length));
                std::string msg;
                link.connection.getMessage(msg);
            },
            "message too long; aborting");
    }
}
