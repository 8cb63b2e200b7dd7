/*
 * Checks the tap that sits between players and the server, and the tally made from what it
 * records. The parsers and the frame reader are tested on plain text first, then a whole link is
 * run with a test server on one side and a small player on the other. The tap passes messages on
 * unchanged while counting answers, late answers and non-finite numbers, and notes who claimed to
 * talk in which cycle. TalkTally then compares such claims with the player nearest the ball at the
 * time.
 */
#include "drill/TalkTally.h"
#include "drill/TeamTap.h"

#include "Connection/TcpSocket.h"
#include "Support/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

using drill::TeamTap;
namespace tap = drill::tap;

TEST(TeamTap, ReadsTheGameTimeTheInitAndTheClaimOfAMessage) {
    // The game time is the t inside GS, not the server clock in now; a message without it gives no
    // value, which differs from a time of 0.
    EXPECT_EQ(
        tap::gameTimeOf("(time (now 104.26))(GS (unum 9) (team left) (t 12.34) (pm PlayOn))(GYR (n torso) "
                        "(rt 0 0 0))"),
        12.34f);
    EXPECT_EQ(tap::gameTimeOf("(time (now 1.00))(GS (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))"), 0.0f);
    EXPECT_EQ(tap::gameTimeOf("(time (now 1.00))(GYR (n torso) (rt 0 0 0))"), std::nullopt);
    EXPECT_EQ(tap::gameTimeOf("(time (now 1.00))(GS (pm PlayOn))"), std::nullopt);

    // The init may follow other commands in the same message, so it has to be searched for.
    EXPECT_EQ(tap::initNumberOf("(init (unum 9 ) (teamname Tolvarine))"), 9);
    EXPECT_EQ(tap::initNumberOf("(lae1 0)(rae1 0)(init (unum 11 ) (teamname T))"), 11);
    EXPECT_EQ(tap::initNumberOf("(scene rsg/agent/nao/nao_hetero.rsg 0)"), std::nullopt);

    // The claimant is the two-digit number after the u of a say: u09rc04 gives 9. A say of another
    // shape, such as u1, is no claim.
    EXPECT_EQ(tap::claimantOf("(lae1 0)(he2 -3)(say u09rc04)"), 9);
    EXPECT_EQ(tap::claimantOf("(he2 0)(beam -2 1 0)(say u11rc00)"), 11);
    EXPECT_EQ(tap::claimantOf("(he2 0)(say hello)"), std::nullopt);
    EXPECT_EQ(tap::claimantOf("(he2 0)(say u1)"), std::nullopt);
    EXPECT_EQ(tap::claimantOf("(lae1 0)(he2 0)"), std::nullopt);
}

TEST(TeamTap, FindsNumbersThatAreNotFinite) {
    // Sign and letter case do not matter, and both inf and infinity count. The names Infinite and
    // nano begin with the same letters, so a match on the start of a word is not enough.
    const struct {
        std::string_view message;
        bool nonFinite;
    } cases[] = {
        {"(he1 0.00)(he2 -1.25)(lle1 6.00)", false},
        {"(he1 nan)(he2 0.00)", true},
        {"(he1 0.00)(he2 -nan)", true},
        {"(lle3 inf)", true},
        {"(lle3 -inf)", true},
        {"(lle3 +INF)", true},
        {"(rae2 NaN)", true},
        {"(rae2 infinity)", true},
        {"(beam -2 1 nan)", true},
        // Words that only hold those letters are not numbers.
        {"(init (unum 9) (teamname Infinite))", false},
        {"(say u09rc04)(lae1 0.50)", false},
        {"(init (unum 9) (teamname nano))", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tap::carriesNonFinite(c.message), c.nonFinite) << c.message;
}

TEST(TeamTap, TalliesTheAnswersOfEveryLink) {
    TeamTap::Answers steady;  // the scene before the first server message, the last answer on its way
    steady.number = 3;
    steady.messages = 100;
    steady.answers = 100;
    steady.late = 2;
    // Copied after steady is filled in, so the 100 messages and 2 late answers carry over, as they
    // do for closed.
    TeamTap::Answers silent = steady;  // left three messages unanswered and sent a nan
    silent.number = 4;
    silent.answers = 96;
    silent.nonFinite = 1;
    TeamTap::Answers closed = steady;
    closed.open = false;
    TeamTap::Answers noInit;  // never got past the handshake
    noInit.answers = 1;

    // Three links got a number, so there are 3 players; the closed link and the one without an
    // init make 2 stopped. Late answers are 2 + 2 + 2 = 6, and 6 of 300 messages is a share of
    // 0.02.
    const TeamTap::Tally tally = TeamTap::tally({steady, silent, closed, noInit});
    EXPECT_EQ(tally.players, 3);
    EXPECT_EQ(tally.messages, 300);
    EXPECT_EQ(tally.answers, 297);
    EXPECT_EQ(tally.late, 6);
    EXPECT_EQ(tally.unanswered, 3);
    EXPECT_EQ(tally.nonFinite, 1);
    EXPECT_EQ(tally.stopped, 2);
    EXPECT_DOUBLE_EQ(tally.lateShare(), 0.02);
    // Without messages the share is 1, the worst value, so a run in which nothing was measured
    // does not look perfect.
    EXPECT_EQ(TeamTap::tally({}).lateShare(), 1.0);
}

TEST(TeamTap, CutsAStreamIntoItsMessages) {
    // The empty frame in the middle must come out as an empty message, which is not the same as no
    // message.
    const std::string stream =
        TestServer::frame("(GS (t 1.00))") + TestServer::frame("") + TestServer::frame("(say u02rc01)");
    tap::FrameReader reader;
    // In pieces of three bytes: a message comes out once its last byte is in.
    std::vector<std::string> got;
    for (std::size_t at = 0; at < stream.size(); at += 3) {
        reader.append(stream.data() + at, std::min<std::size_t>(3, stream.size() - at));
        // Loops because one piece may complete more than one message, and copies each view before
        // the next append can change the reader's bytes.
        while (const std::optional<std::string_view> message = reader.next())
            got.emplace_back(*message);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"(GS (t 1.00))", "", "(say u02rc01)"}));

    tap::FrameReader broken;
    // The header alone, announcing 2097152 bytes, is enough to break the reader; it does not wait
    // for the body.
    const std::string tooLong = TestServer::header(2 << 20);
    broken.append(tooLong.data(), tooLong.size());
    EXPECT_EQ(broken.next(), std::nullopt);
    EXPECT_TRUE(broken.broken());
}

namespace {

// The player's side of a link through the tap.
class TapPlayer {
public:
    explicit TapPlayer(int port) {
        std::string error;
        // Kept as a flag for the test to assert on, as a constructor cannot use ASSERT.
        connected = socket.connectTo("127.0.0.1", port, error);
    }
    void send(const std::string& text) {
        const std::string framed = TestServer::frame(text);
        socket.sendAll(framed.data(), framed.size());
    }
    // Returns the next whole message, or nothing once a read times out after 5 s, fails or finds
    // the connection closed.
    std::optional<std::string> receive() {
        std::string error;
        socket.setReceiveTimeout(std::chrono::milliseconds(5000), error);
        for (;;) {
            // Asks the reader before the socket: an earlier read may have brought two messages,
            // and waiting for new bytes would then stall on one already here.
            if (const std::optional<std::string_view> message = reader.next())
                return std::string(*message);
            char buffer[4096];
            const ssize_t count = socket.receive(buffer, sizeof buffer);
            if (count <= 0)
                return std::nullopt;
            reader.append(buffer, static_cast<std::size_t>(count));
        }
    }
    bool connected = false;

private:
    TcpSocket socket;
    tap::FrameReader reader;
};

}  // namespace

TEST(TeamTap, PassesEveryMessageOnAndCountsAnswersLateAnswersAndClaims) {
    TestServer server;
    TeamTap tap("127.0.0.1", server.port(), 0);
    TapPlayer player(tap.port());
    ASSERT_TRUE(player.connected);
    ASSERT_TRUE(server.accept());

    // Each send is followed by a receive at the far end, which fixes the order in which the tap
    // sees the traffic and so makes the counts below exact.
    player.send("(scene rsg/agent/nao/nao_hetero.rsg 0)");
    EXPECT_EQ(server.receive(), "(scene rsg/agent/nao/nao_hetero.rsg 0)");
    server.send("(time (now 1.00))(GS (t 0.00) (pm BeforeKickOff))");
    EXPECT_EQ(player.receive(), "(time (now 1.00))(GS (t 0.00) (pm BeforeKickOff))");
    player.send("(init (unum 7 ) (teamname Probe))");
    EXPECT_EQ(server.receive(), "(init (unum 7 ) (teamname Probe))");

    server.send("(time (now 1.02))(GS (t 10.00) (pm PlayOn))");
    ASSERT_TRUE(player.receive());
    player.send("(lae1 0)(say u07rc03)");
    EXPECT_EQ(server.receive(), "(lae1 0)(say u07rc03)");
    // Two messages before the player answers: the second one finds the first unanswered.
    server.send("(time (now 1.04))(GS (t 10.02) (pm PlayOn))");
    server.send("(time (now 1.06))(GS (t 10.04) (pm PlayOn))");
    ASSERT_TRUE(player.receive());
    ASSERT_TRUE(player.receive());
    player.send("(lae1 nan)");
    EXPECT_EQ(server.receive(), "(lae1 nan)");

    // The server sent four messages, and the player sent four: scene, init, the claim and the nan.
    // One is late, because the message of 10.04 came before 10.02 was answered.
    const std::vector<TeamTap::Answers> answers = tap.answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].number, 7);
    EXPECT_EQ(answers[0].messages, 4);
    EXPECT_EQ(answers[0].answers, 4);
    EXPECT_EQ(answers[0].late, 1);
    EXPECT_EQ(answers[0].nonFinite, 1);
    EXPECT_TRUE(answers[0].open);
    // The claim followed game time 10.00, which is cycle 500 at 0.02 s a cycle; player 7 is bit 7
    // of the mask.
    EXPECT_EQ(tap.claims(), (std::map<long, std::uint32_t>{{500, 1u << 7}}));

    server.close();
    // The tap notices the close in its own time, so this polls for up to 200 times 10 ms, or 2 s.
    for (int i = 0; i < 200 && tap.answers()[0].open; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(tap.answers()[0].open);
}

TEST(TalkTally, ClaimantsPerCycleAndTheNearestPlayer) {
    // Cycles 100 to 109; the nearest player is 9 until cycle 104, then 7.
    const std::map<long, int> nearest = {{98, 9}, {104, 7}};
    const std::map<long, std::uint32_t> claims = {
        {99, 1u << 9},             // before the stretch
        {100, 1u << 9},            // the nearest
        {102, 1u << 7},            // not the nearest yet
        {103, 1u << 9 | 1u << 7},  // two
        {105, 1u << 7},            // the nearest from the sample of cycle 104
        {106, 0},                  // no claimant
        {110, 1u << 2},            // after the stretch
    };
    // Both ends count, giving 10 cycles. Claims fall in 100, 102, 103 and 105, and all but 103
    // have a single claimant. Of those three, 100 and 105 name the nearest player, so agreement is
    // 2/3. The claimants add up to 1 + 1 + 2 + 1 = 5 over 4 cycles, and only cycle 103 breaks the
    // rule of at most one, leaving 0.9.
    const drill::TalkTally t = drill::tallyTalk(claims, nearest, 100, 109);
    EXPECT_EQ(t.cycles, 10);
    EXPECT_EQ(t.claimCycles, 4);
    EXPECT_EQ(t.singleClaimCycles, 3);
    EXPECT_EQ(t.agreeing, 2);
    EXPECT_DOUBLE_EQ(t.atMostOneShare(), 0.9);
    EXPECT_DOUBLE_EQ(t.claimantsPerClaimCycle(), 5.0 / 4);
    EXPECT_DOUBLE_EQ(t.agreement(), 2.0 / 3);

    // With no claims there is no claim cycle to divide by; the mean is then 0, and every cycle has
    // at most one claimant.
    const drill::TalkTally none = drill::tallyTalk({}, nearest, 100, 109);
    EXPECT_DOUBLE_EQ(none.atMostOneShare(), 1.0);
    EXPECT_DOUBLE_EQ(none.claimantsPerClaimCycle(), 0.0);
}
