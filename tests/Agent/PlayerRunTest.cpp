// The real agent against the test server: start-up, handshake, cycles and the end of the link.

#include "Support/AgentProcess.h"
#include "Support/EffectorText.h"
#include "Support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// The number serves both directions: entries 0 to 11 of the recording are the replies to the
// agent's first twelve messages, and entries 0 to 11 of the server's transcript are those
// messages. Index 12 is the first cycle in either. If the agent sent another count of beams at
// start-up, the slices and the index loops below would all shift.
constexpr std::size_t handshakeMessages = 12;  // scene, init, ten beams

// Reads the file again at each call and hands out a fresh vector, so a test may edit its messages
// without touching another's.
std::vector<std::string> recorded() {
    return readMessageLines(std::string(TEST_DATA_DIR) + "/start-messages.txt");
}

std::vector<std::string> handshakeReplies() {
    // Held in a local because both iterators must come from one vector; two calls of recorded()
    // would give a range across two different ones. The recording must hold at least twelve
    // messages.
    const std::vector<std::string> messages = recorded();
    return {messages.begin(), messages.begin() + handshakeMessages};
}

// The tests below take the front of this list, slices of up to three messages and an index modulo
// its size, so the recording needs at least three messages after the handshake.
std::vector<std::string> cycleMessages() {
    const std::vector<std::string> messages = recorded();
    return {messages.begin() + handshakeMessages, messages.end()};
}

// Keeps the order of the parts, repeats included, so comparing the result with jointOrder fails on
// a missing, doubled, extra or misplaced joint alike.
std::vector<std::string> names(const std::vector<JointPart>& parts) {
    std::vector<std::string> result;
    for (const JointPart& part : parts)
        result.push_back(part.name);
    return result;
}

// Compared for equality with the agent's standard output, so spacing, spelling and the empty last
// line all count: a change to the agent's usage text has to be made here letter for letter.
const std::string usageText = "Usage : agent [Options]\n"
                              "Options :\n"
                              "  --team teamname           : Set teamname to connect to server\n"
                              "  --host hostname           : Set hostname to connect to server\n"
                              "  --player-port portnum     : Set player port number to connect to server\n"
                              "  --number pnum             : Set player number\n"
                              "  --penalty boolean         : Penalthy Mode\n"
                              "  --type NAO type Number    : Set NAO type\n"
                              "\n";

// A server and an agent pointed at it.
struct Match {
    // Declared before the agent because the constructor needs its port; members are destroyed in
    // reverse order, so the server also outlives the agent object.
    TestServer server;
    AgentProcess agent;
    Match() { agent.usePort(server.port()); }

    // Starts the agent and answers its scene, init and ten beams.
    void handshake(const std::vector<std::string>& arguments = {}) {
        agent.start(arguments);
        // A failed ASSERT returns from this helper and not from the test that called it, which
        // runs on with the failure recorded. These macros also need the function to return void.
        ASSERT_TRUE(server.accept());
        ASSERT_TRUE(server.answer(handshakeReplies()));
    }
};

}  // namespace

// Takes the handshake step by step instead of through Match::handshake, since it has to look at
// the link between the agent's first message and the reply to it.
TEST(PlayerRun, HandshakeThenOneJointMessagePerServerMessage) {
    Match match;
    match.agent.dir().write("server.txt", "left over");
    match.agent.start();
    ASSERT_TRUE(match.server.accept());
    // the agent waits for the answer to its scene message before it sends anything else
    ASSERT_TRUE(match.server.receive().has_value());
    // The scene message was taken by the receive before this, so anything arriving here would be a
    // second message sent too early. A passing run waits out the full 200 ms.
    EXPECT_EQ(match.server.receive(200ms), std::nullopt);
    const std::vector<std::string> replies = handshakeReplies();
    // Reply 0 goes out by hand because its message has already been received; the other eleven are
    // left to answer(). Handing it all twelve would put the replies one message out of step.
    match.server.send(replies[0]);
    ASSERT_TRUE(match.server.answer({replies.begin() + 1, replies.end()}));
    ASSERT_TRUE(match.server.drive(cycleMessages()));
    match.server.close();
    EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(0));

    // The transcript also holds the scene message taken by the separate receive(), so its indexes
    // count from the agent's very first message.
    const std::vector<std::string>& sent = match.server.transcript();
    // An ASSERT, because the fixed indexes below would run past the end of a shorter transcript.
    // It also fixes one answer per message: twelve for the handshake and one for each cycle.
    ASSERT_EQ(sent.size(), handshakeMessages + cycleMessages().size());
    EXPECT_EQ(sent[0], "(scene rsg/agent/nao/nao_hetero.rsg 0)");
    EXPECT_EQ(sent[1], "(init (unum 1 ) (teamname Tolvarine))");
    for (std::size_t i = 2; i < handshakeMessages; ++i)
        EXPECT_EQ(sent[i], "(beam -14.3 0 0)") << "message " << i;
    for (std::size_t i = handshakeMessages; i < sent.size(); ++i) {
        const std::vector<JointPart> joints = jointParts(sent[i]);
        EXPECT_EQ(names(joints), jointOrder) << sent[i];
    }
    // Before kick-off every cycle beams to the start position again, in the cycle's own message.
    for (std::size_t i = handshakeMessages; i < sent.size(); ++i)
        EXPECT_EQ(afterJointParts(sent[i]), "(beam -14.3 0 0)") << "message " << i;

    // The whole output is compared, so a single further line printed during these cycles fails the
    // test.
    EXPECT_EQ(match.agent.out(), "connecting to TCP 127.0.0.1:" + std::to_string(match.server.port()) + "\n");
    EXPECT_EQ(match.agent.err(), "");
    // Existence and content are checked apart, because a file that was removed and a file that was
    // emptied of "left over" are different results.
    EXPECT_TRUE(std::filesystem::exists(match.agent.dir().path() / "server.txt"));
    EXPECT_EQ(match.agent.dir().read("server.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(match.agent.dir().path() / "agent.txt"));
    // written when the link ends, as the process ends
    EXPECT_THAT(
        match.agent.dir().read("Logs/Agent1.log"),
        testing::StartsWith("think cycle: " + std::to_string(cycleMessages().size()) + " cycles, mean "));
}

// No cycle is played: the init message and the ten beams all lie within the handshake, so each row
// closes the link straight after it.
TEST(PlayerRun, InitAndBeamsFollowNumberTeamAndPenalty) {
    struct Case {
        std::vector<std::string> arguments;
        const char* agentLines;      // appended to Agent.conf
        const char* formationLines;  // appended to Formation.conf
        const char* init;
        const char* beam;
        const char* logFile;
    };
    // The rows set the command line against the files. In the third, Agent.conf turns the penalty
    // on and --penalty 0 turns it off, while number 3 comes from the file alone. In the fourth,
    // the double space, the tab and the trailing # remark of p7 must vanish, leaving "(beam -2.5
    // 1.25 90)"; its --name sets the team name, though the usage text lists --team.
    const std::vector<Case> cases = {
        {{"--number", "10"},
         "",
         "",
         "(init (unum 10 ) (teamname Tolvarine))",
         "(beam -0.6 0 0)",
         "Agent:.log"},
        {{"--number", "10", "--penalty", "true"},
         "",
         "",
         "(init (unum 10 ) (teamname Tolvarine))",
         "(beam -1 0 0)",
         "Agent:.log"},
        {{"--penalty", "0"},
         "[Public]\nPenalty = TRUE\nUniformNumber = 3",
         "",
         "(init (unum 3 ) (teamname Tolvarine))",
         "(beam -11 -2.5 0)",
         "Agent3.log"},
        {{"--number", "7", "--name", "Other_B-2"},
         "",
         "[Beam]\np7 = -2.5  1.25\t90  # facing left",
         "(init (unum 7 ) (teamname Other_B-2))",
         "(beam -2.5 1.25 90)",
         "Agent7.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        Match match;
        // Both files have to be changed before handshake() starts the agent, which takes its
        // number, team and beam from them.
        match.agent.configure("Agent", c.agentLines);
        match.agent.configure("Formation", c.formationLines);
        match.handshake(c.arguments);
        match.server.close();
        EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(0));
        const std::vector<std::string>& sent = match.server.transcript();
        // Exactly twelve: with no cycle message sent, the agent has nothing further to answer.
        ASSERT_EQ(sent.size(), handshakeMessages);
        EXPECT_EQ(sent[1], c.init);
        for (std::size_t i = 2; i < handshakeMessages; ++i)
            EXPECT_EQ(sent[i], c.beam);
        EXPECT_TRUE(std::filesystem::exists(match.agent.dir().path() / "Logs" / c.logFile));
    }
}

TEST(PlayerRun, MalformedCommandLineSaysWhyAndPrintsUsageBeforeConnecting) {
    struct Case {
        std::vector<std::string> arguments;
        const char* why;  // on standard error
    };
    // The rows probe both sides of each range (0 and 12 for a number from 1 to 11), trailing text
    // after a valid digit ("7x"), the case of an option's name, and a good option followed by a
    // bad one, which must still be reported. The name "x))(init" holds parentheses, which delimit
    // the init message the name is written into.
    const std::vector<Case> cases = {
        {{"--number"}, "--number needs a value"},
        {{"--foo", "1"}, "unknown option '--foo'"},
        {{"--number", "5", "--team"}, "--team needs a value"},
        {{"--Team", "x"}, "unknown option '--Team'"},
        {{"--number", "12"}, "--number '12' is not a uniform number from 1 to 11"},
        {{"--number", "0"}, "--number '0' is not a uniform number from 1 to 11"},
        {{"--number", "7x"}, "--number '7x' is not a uniform number from 1 to 11"},
        {{"--number", "3", "--type", "7"}, "--type '7' is not a robot type from 0 to 4"},
        {{"--type", "-1"}, "--type '-1' is not a robot type from 0 to 4"},
        {{"--type", "x"}, "--type 'x' is not a robot type from 0 to 4"},
        {{"--team", "a b"}, "--team 'a b' is not a team name (letters, digits, '_' and '-' only)"},
        {{"--name", "x))(init"}, "--name 'x))(init' is not a team name (letters, digits, '_' and '-' only)"},
        {{"--player-port", "0"}, "--player-port '0' is not a port from 1 to 65535"},
        {{"--player-port", "70000"}, "--player-port '70000' is not a port from 1 to 65535"},
        {{"--penalty", "yes"}, "--penalty 'yes' is not a boolean (true, false, 1 or 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        Match match;
        // Filled beforehand to show that both files are emptied even when the run ends at its
        // command line.
        match.agent.dir().write("server.txt", "left over");
        match.agent.dir().write("agent.txt", "left over");
        match.agent.start(c.arguments);
        // Each way of ending has its own status in these tests: 0 for a closed link or a signal, 1
        // for the command line, 2 for the configuration, 3 for a failed connect, 4 for a refused
        // init and 5 for a malformed frame.
        EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(1));
        EXPECT_EQ(match.agent.err(), std::string("command line: ") + c.why + "\n");
        EXPECT_EQ(match.agent.out(), usageText);
        // No waiting is needed: the agent has already exited, and the system queues a connection
        // made to a listening socket until it is accepted, so an attempt would show at once. Asked
        // before wait(), this could pass too early.
        EXPECT_FALSE(match.server.accept(0ms)) << "no connection attempt";
        EXPECT_EQ(match.agent.dir().read("server.txt"), "");
        EXPECT_EQ(match.agent.dir().read("agent.txt"), "");
        EXPECT_TRUE(std::filesystem::is_empty(match.agent.dir().path() / "Logs"));
    }
}

TEST(PlayerRun, ConfigurationErrorsNameTheValueAndExitNonZeroBeforeConnecting) {
    struct Case {
        std::vector<std::string> arguments;
        const char* file;   // a configuration file to change
        const char* lines;  // appended to it; null: the file is removed
        const char* names;
    };
    // Items are counted from 0. Three values for RotZ fill items 0 to 2, so the error names item
    // 3, the first one lacking; in the key t the tenth value, x, is item 9. The value 1e999 is
    // well formed but beyond the range of a double. The row for p4 of [Penalty] passes number 4
    // and the penalty flag because that entry matters to such a player.
    const std::vector<Case> cases = {
        {{}, "Agent", "[Public]\nUniformNumber = 12", "Agent.conf, group [Public], key UniformNumber"},
        {{}, "Agent", "[Public]\nType = 5", "Agent.conf, group [Public], key Type"},
        {{}, "Agent", "[Public]\nTeamName = a(b", "Agent.conf, group [Public], key TeamName"},
        {{}, "Agent", "[Server]\nPlayerPort = 70000", "Agent.conf, group [Server], key PlayerPort"},
        // Values the game reads only later: in the beams, at a set play, once it walks or turns.
        {{}, "Agent", "[Public]\nPenalty = yes", "Agent.conf, group [Public], key Penalty"},
        {{}, "Formation", "[Beam]\np1 = -3 1", "Formation.conf, group [Beam], key p1"},
        {{"--penalty", "true", "--number", "4"},
         "Formation",
         "[Penalty]\np4 = x 0 0",
         "Formation.conf, group [Penalty], key p4 item 0: 'x' is not a number"},
        {{"--number", "11"}, "Agent", "[AgentPost]\nP = 3 2 2", "Agent.conf, group [AgentPost], key P"},
        {{}, "decision", nullptr, "decision.conf, group [time], key t: the file is missing"},
        {{}, "decision", "[time]\nt = 0 0 4 4 0 4 0 0 4 x", "decision.conf, group [time], key t item 9"},
        {{}, "Turn", nullptr, "Turn.conf, group [turn], key speed: the file is missing"},
        {{},
         "omniWalk",
         "[omniwalk]\nspeed = nan",
         "omniWalk.conf, group [omniwalk], key speed item 0: 'nan'"},
        {{}, "omniWalk", "[omniwalk]\nRotZ = -7 -7 -7", "omniWalk.conf, group [omniwalk], key RotZ: item 3"},
        {{}, "TAB", "[TAB]\nZankle = 11 11 -11 1e999", "TAB.conf, group [TAB], key Zankle item 3"},
    };
    for (const Case& c : cases) {
        // A null c.lines must not reach the string concatenation, which would read through the
        // pointer; the trace says "removed" in its place.
        SCOPED_TRACE(testing::PrintToString(c.arguments) + " " + c.file + " " +
                     (c.lines ? c.lines : "removed"));
        Match match;
        if (c.lines != nullptr)
            match.agent.configure(c.file, c.lines);
        else
            std::filesystem::remove(match.agent.dir().path() / "Configs" / (std::string(c.file) + ".conf"));
        match.agent.start(c.arguments);
        EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(2));
        // A substring is enough here: it pins the file, group and key, and in some rows the item,
        // and leaves the rest of the wording free.
        EXPECT_THAT(match.agent.err(), HasSubstr(c.names));
        EXPECT_FALSE(match.server.accept(0ms)) << "no connection attempt";
        EXPECT_TRUE(std::filesystem::is_empty(match.agent.dir().path() / "Logs"));
    }
}

TEST(PlayerRun, FramingEdgeCases) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;  // sent with a pause between them
        bool answered;                    // else the agent ends with status 5
        const char* header = "";          // the malformed header as reported
        const char* announced = "";
    };
    // A header is four bytes, highest first: 16380 is 00 00 3f fc. Lengths 0, -1 and -4 carry no
    // text and still get an answer. The text "(time (now 1.00))" has 17 bytes, sent as 6 and 11
    // after a split header. With a zero byte and "junk" it has 22, a length given explicitly
    // because a string built from the bare literal would stop at the zero. Text without a header
    // has its first four bytes, "(tim", read as the number 678717805.
    const std::vector<Case> cases = {
        {"length 0", {TestServer::header(0)}, true},
        {"length -1", {TestServer::header(-1)}, true},
        {"length -4", {TestServer::header(-4)}, true},
        {"length 16379", {TestServer::frame(std::string(16379, 'x'))}, true},
        {"header and text in pieces",
         {TestServer::header(17).substr(0, 1), TestServer::header(17).substr(1), "(time ", "(now 1.00))"},
         true},
        {"zero byte inside the text", {TestServer::frame(std::string("(time (now 1.00))\0junk", 22))}, true},
        {"length 16380", {TestServer::header(16380)}, false, "00 00 3f fc", "16380"},
        {"length -5", {TestServer::header(-5)}, false, "ff ff ff fb", "-5"},
        {"length 2^31 - 1", {TestServer::header(0x7fffffff)}, false, "7f ff ff ff", "2147483647"},
        {"text without a length", {"(time (now 1.00))"}, false, "28 74 69 6d", "678717805"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Match match;
        match.handshake();
        const std::vector<std::string> cycles = cycleMessages();
        // Two ordinary cycles come first in the refused rows, so that the closing log line has a
        // known count, the "2 cycles" matched below.
        if (!c.answered) {
            ASSERT_TRUE(match.server.drive({cycles.begin(), cycles.begin() + 2}));
        }
        for (const std::string& piece : c.pieces) {
            // Sent without a frame being added, since the pieces are themselves parts of frames.
            // The pause keeps the system from joining them, so the agent is likely to receive them
            // one at a time.
            match.server.sendRaw(piece);
            std::this_thread::sleep_for(30ms);
        }
        if (c.answered) {
            const std::optional<std::string> answer = match.server.receive();
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(names(jointParts(*answer)), jointOrder);
            match.server.close();
            EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(0));
        } else {
            // The server has not closed the link here: the agent must end by itself on reading the
            // header.
            EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(5));
            EXPECT_EQ(match.agent.err(), std::string("the server sent a malformed frame: its header (") +
                                             c.header + ") announces " + c.announced +
                                             " bytes, outside -4 to 16379; the link is ended\n");
            // the log is written out, to its closing line
            EXPECT_THAT(
                match.agent.dir().read("Logs/Agent1.log"),
                testing::ContainsRegex("think cycle: 2 cycles, mean [0-9.]+ us, longest [0-9.]+ us\n$"));
        }
    }
}

TEST(PlayerRun, ServerEndingTheLinkEndsTheAgentWithStatus0) {
    struct Case {
        const char* name;
        std::size_t handshakeReplies;  // answered before the end
        std::size_t cycles;            // main-loop messages before the end
        std::string lastBytes;         // sent just before the end
        bool reset;                    // end with a reset instead of a close
    };
    // The end falls at different depths of the protocol. header(100) followed by "(time" promises
    // 100 bytes and delivers 5, and the first two bytes of a header are half of one. Both are a
    // link that ended, status 0, and not a malformed frame, status 5.
    const std::vector<Case> cases = {
        {"close before the scene is answered", 0, 0, "", false},
        {"close during the beams", 5, 0, "", false},
        {"close in the middle of a message", handshakeMessages, 1, TestServer::header(100) + "(time", false},
        {"close in the middle of a header", handshakeMessages, 1, TestServer::header(100).substr(0, 2),
         false},
        {"reset in the main loop", handshakeMessages, 2, "", true},
        {"reset during the handshake", 3, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Match match;
        match.agent.start();
        ASSERT_TRUE(match.server.accept());
        const std::vector<std::string> replies = handshakeReplies();
        ASSERT_TRUE(match.server.answer({replies.begin(), replies.begin() + c.handshakeReplies}));
        const std::vector<std::string> cycles = cycleMessages();
        ASSERT_TRUE(match.server.drive({cycles.begin(), cycles.begin() + c.cycles}));
        // Empty in the rows that end between messages, where it adds no bytes to the link.
        match.server.sendRaw(c.lastBytes);
        if (c.reset)
            match.server.reset();
        else
            match.server.close();
        EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(0));
        EXPECT_EQ(match.agent.err(), "");
    }
}

TEST(PlayerRun, InitNotAnsweredWithNumberAndSideWithin2sExitsWithStatus4) {
    const std::string named = "(GS (unum 9) (team left) ";
    // Takes the message by value and returns a changed copy, or the message as it was if the part
    // is absent. "(GS " is put back because the removed part begins with it: "(GS (unum 9) (team
    // left) (t 0.00)" becomes "(GS (t 0.00)".
    const auto without = [&](std::string message, const std::string& part) {
        const std::size_t at = message.find(part);
        return at == std::string::npos ? message : message.replace(at, part.size(), "(GS ");
    };
    struct Case {
        const char* name;
        std::string naming;      // in the third handshake reply, or "" for none
        std::string lateNaming;  // in the cycle message after 1 s, or "" for none
        bool refused;
    };
    // The server names number 9 while the agent asked for 1, and the accepted rows still end with
    // status 0: what counts here is that a number and a side arrive, not which number.
    const std::vector<Case> cases = {
        {"named in the third message", named, "", false},
        {"named after 1 s", "", named, false},
        {"never named", "", "", true},
        {"a number but no side", "(GS (unum 9) ", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> replies = handshakeReplies();
        // The naming is stripped in every row and then put back where the row wants it, so all
        // rows share one path. The reply must contain "(GS ", or the replace below throws.
        replies[2] = without(replies[2], named);
        if (!c.naming.empty())
            replies[2].replace(replies[2].find("(GS "), 4, c.naming);
        // Sent over and over, so it must not name a number and side itself; otherwise the refused
        // rows would be accepted.
        const std::string cycle = cycleMessages().front();
        std::string lateCycle = cycle;
        if (!c.lateNaming.empty())
            lateCycle.replace(lateCycle.find("(GS "), 4, c.lateNaming);
        Match match;
        match.agent.start();
        ASSERT_TRUE(match.server.accept());
        ASSERT_TRUE(match.server.answer(replies));
        // a cycle every 20 ms for 3 s, or until the agent stops answering
        const auto start = std::chrono::steady_clock::now();
        auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
        bool answered = true;
        bool lateSent = false;
        while (answered && elapsed() < 3s) {
            // True in one pass at most, the first after 1 s, so the naming reaches the agent in a
            // single message.
            const bool late = !lateSent && elapsed() > 1s;
            lateSent = lateSent || late;
            // False once the agent no longer answers, which ends the loop early; an accepted agent
            // keeps it going for the full 3 s.
            answered = match.server.drive({late ? lateCycle : cycle});
            std::this_thread::sleep_for(20ms);
        }
        if (c.refused) {
            EXPECT_FALSE(answered);
            // The test's clock starts after the handshake was answered, not at the moment the
            // agent starts counting, so the bound is set below 2 s to leave room for the
            // difference.
            EXPECT_GT(elapsed(), 1500ms) << "ended before the 2 s were up";
            EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(4));
            EXPECT_EQ(match.agent.err(),
                      "init refused: the server named no uniform number and side within 2 s "
                      "(uniform number 1, team Tolvarine); its log says why\n");
        } else {
            EXPECT_TRUE(answered);
            match.server.close();
            EXPECT_EQ(match.agent.wait(), ExitStatus::exitedWith(0));
            EXPECT_EQ(match.agent.err(), "");
        }
    }
}

TEST(PlayerRun, FailedConnectIsReportedAndExitsNonZero) {
    int port = 0;
    {
        // The block ends the server's life before the agent starts, while its port number, known
        // to have been free, is kept for the rows below.
        TestServer closed;  // a port on which nothing listens any more
        port = closed.port();
    }
    struct Case {
        std::string host;
        const char* error;
    };
    // The system's own reason follows "unknown host ...: " and varies between machines, so the
    // error is compared by its beginning. Names under .invalid are reserved and never resolve.
    const std::vector<Case> cases = {
        {"127.0.0.1", "connection failed with: 'Connection refused'\n"},
        {"no-such-host.invalid", "connection failed with: 'unknown host no-such-host.invalid: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Used without a Match, whose server would be listening; host and port come from the
        // command line instead.
        AgentProcess agent;
        agent.start({"--host", c.host, "--player-port", std::to_string(port)});
        EXPECT_EQ(agent.wait(), ExitStatus::exitedWith(3));
        EXPECT_EQ(agent.out(), "connecting to TCP " + c.host + ":" + std::to_string(port) + "\n");
        EXPECT_TRUE(agent.err().starts_with(c.error)) << agent.err();
    }
}

TEST(PlayerRun, SigtermOrSigintEndsTheCycleWritesTheClosingLineAndExitsWith0) {
    struct Case {
        const char* name;
        int signal;
        std::size_t handshakeReplies;
        std::size_t cycles;       // answered before the signal
        bool serverKeepsSending;  // else it falls silent: the agent waits in its receive
    };
    const std::vector<Case> cases = {
        {"SIGTERM, the server silent", SIGTERM, handshakeMessages, 3, false},
        {"SIGINT, the server silent", SIGINT, handshakeMessages, 3, false},
        {"SIGTERM, the server sending every 5 ms", SIGTERM, handshakeMessages, 3, true},
        {"SIGTERM during the handshake", SIGTERM, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Match match;
        match.agent.start();
        ASSERT_TRUE(match.server.accept());
        const std::vector<std::string> replies = handshakeReplies();
        ASSERT_TRUE(match.server.answer({replies.begin(), replies.begin() + c.handshakeReplies}));
        const std::vector<std::string> cycles = cycleMessages();
        ASSERT_TRUE(match.server.drive({cycles.begin(), cycles.begin() + c.cycles}));
        if (c.serverKeepsSending) {
            for (int i = 0; i < 40; ++i) {
                // Twenty messages go out before the signal and twenty after it, so it arrives
                // while input is still flowing and the agent cannot count on a silent link to
                // stop.
                if (i == 20)
                    match.agent.signal(c.signal);
                match.server.send(cycles[static_cast<std::size_t>(i) % cycles.size()]);
                std::this_thread::sleep_for(5ms);
            }
        } else {
            // Gives the agent time to finish its last answer and return to its receive, so that
            // the signal finds it waiting there.
            std::this_thread::sleep_for(100ms);
            match.agent.signal(c.signal);
        }
        // far sooner than the 60 s a silent server is waited for
        EXPECT_EQ(match.agent.wait(2s), ExitStatus::exitedWith(0));
        EXPECT_EQ(match.agent.err(), "");
        // Collects the answers still lying in the link, which in the sending row nobody has read
        // so far. The agent has exited by now, so the transcript is complete once this runs dry.
        while (match.server.receive(100ms).has_value()) {
        }
        // The cycles are what lies beyond the handshake: 15 messages give 3. The minimum keeps the
        // unsigned subtraction from wrapping when the signal came during the handshake: 5 messages
        // give 5 - 5 = 0, not 5 - 12.
        const std::size_t answered =
            match.server.transcript().size() - std::min(match.server.transcript().size(), handshakeMessages);
        // every cycle begun was finished and answered; the log is complete to its closing line
        EXPECT_THAT(match.agent.dir().read("Logs/Agent1.log"),
                    testing::ContainsRegex("think cycle: " + std::to_string(answered) +
                                           " cycles, mean [0-9.]+ us, longest [0-9.]+ us\n$"));
        // While the server keeps sending, the count depends on where the signal lands, so there it
        // is compared with the log alone.
        if (!c.serverKeepsSending) {
            EXPECT_EQ(answered, c.cycles);
        }
    }
}
