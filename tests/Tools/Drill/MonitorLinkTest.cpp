/*
 * Connects a MonitorLink to a local test server and checks the framing both ways. Incoming bytes
 * may hold several messages or part of one, so the link has to keep what it has between calls. A
 * closed connection or an impossible length breaks the link.
 */
#include "drill/MonitorLink.h"

#include "Support/TestServer.h"

#include <gtest/gtest.h>

#include <string>

using drill::MonitorLink;

namespace {

constexpr int kWaitMs = 2000;

struct Link {
    TestServer server;
    MonitorLink link;
    // Connects before accepting, since both ends run on this one thread. EXPECT is used because
    // ASSERT cannot return from a constructor.
    Link() {
        std::string error;
        EXPECT_TRUE(link.connect("127.0.0.1", server.port(), error)) << error;
        EXPECT_TRUE(server.accept());
    }
    std::string next(int timeoutMs = kWaitMs) {
        std::string_view message;
        return link.next(message, timeoutMs) ? std::string(message) : std::string("<none>");
    }
};

}  // namespace

TEST(MonitorLink, TakesWholeMessagesHoweverTheyArrive) {
    Link l;
    // two in one piece
    l.server.sendRaw(TestServer::frame("((time 0.04))(RDS 0 1)((nd))") + TestServer::frame("((time 0.08))"));
    EXPECT_EQ(l.next(), "((time 0.04))(RDS 0 1)((nd))");
    EXPECT_EQ(l.next(), "((time 0.08))");
    EXPECT_EQ(l.next(0), "<none>");

    // in pieces, the header split too
    const std::string bytes = TestServer::frame("((time 0.12)(play_mode 3))");
    // Cut after 2 and 12 bytes. Each short wait must time out without dropping the bytes already
    // received.
    l.server.sendRaw(bytes.substr(0, 2));
    EXPECT_EQ(l.next(50), "<none>");
    l.server.sendRaw(bytes.substr(2, 10));
    EXPECT_EQ(l.next(50), "<none>");
    l.server.sendRaw(bytes.substr(12));
    EXPECT_EQ(l.next(), "((time 0.12)(play_mode 3))");

    // a full scene of a field of robots is far larger than a player's message
    const std::string scene(300000, 'n');
    l.server.send(scene);
    l.server.send("((time 0.16))");
    std::string_view message;
    ASSERT_TRUE(l.link.next(message, kWaitMs));
    EXPECT_EQ(message.size(), scene.size());
    EXPECT_EQ(message, scene);
    EXPECT_EQ(l.next(), "((time 0.16))");
    EXPECT_FALSE(l.link.broken());

    // what arrived before a close is still handed out
    l.server.send("(time 0.20)");
    l.server.close();
    // The link counts as broken only after the buffered message is taken and the next read finds
    // the end.
    EXPECT_EQ(l.next(), "(time 0.20)");
    EXPECT_EQ(l.next(), "<none>");
    EXPECT_TRUE(l.link.broken());
}

TEST(MonitorLink, ALengthNoMessageCanHaveBreaksTheLink) {
    // One length below zero and one just past the largest allowed.
    for (const std::int32_t length : {-4, static_cast<std::int32_t>(MonitorLink::maxMessageSize + 1)}) {
        Link l;
        l.server.sendRaw(TestServer::header(length) + "((time 0))");
        EXPECT_EQ(l.next(), "<none>") << length;
        EXPECT_TRUE(l.link.broken()) << length;
        // A bad incoming length closes the sending direction too.
        EXPECT_FALSE(l.link.send("(playMode PlayOn)"));
    }
}

TEST(MonitorLink, SendsFramedCommands) {
    Link l;
    // Both are sent before either is received, so only the framing keeps them apart.
    EXPECT_TRUE(l.link.send("(playMode PlayOn)"));
    EXPECT_TRUE(l.link.send("(agent (unum 9) (team Left) (move -5 2 0.4 90))"));
    EXPECT_EQ(l.server.receive(), "(playMode PlayOn)");
    EXPECT_EQ(l.server.receive(), "(agent (unum 9) (team Left) (move -5 2 0.4 90))");
}
