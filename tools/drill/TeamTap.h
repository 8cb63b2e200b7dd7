#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace drill {

// What the tap reads in the messages it passes on.
namespace tap {

// The game time of a server message, from its game state: "(GS (t 12.34) ...)" gives 12.34 s.
std::optional<float> gameTimeOf(std::string_view serverMessage);
// The uniform number of an init message: "(init (unum 9 ) (teamname T))" gives 9.
std::optional<int> initNumberOf(std::string_view agentMessage);
// The uniform number claimed in an answer's team message: "...(say u09rc04)" gives 9.
std::optional<int> claimantOf(std::string_view agentMessage);
// Whether a message carries a number that is not finite: a word between blanks or parentheses
// that reads, after an optional sign and in any case, "nan", "inf" or "infinity", as the C
// library prints them ("(he1 nan)", "(he2 -inf)").
bool carriesNonFinite(std::string_view agentMessage);

// Cuts a byte stream into its messages: a 4-byte big-endian length, then the text.
class FrameReader {
public:
    static constexpr std::size_t headerSize = 4;             // bytes
    static constexpr std::size_t maxMessageSize = 1u << 20;  // bytes; beyond it the stream is broken

    void append(const char* data, std::size_t size);
    // The next whole message; the view lasts until the next call of append or next.
    std::optional<std::string_view> next();
    bool broken() const { return bad; }

private:
    std::string bytes;
    std::size_t start = 0;
    bool bad = false;
};

}  // namespace tap

// Sits between a team's players and the server's player port: each player connects to the tap,
// which connects to the server for it and passes every byte on both ways, in a thread of its own.
// On the way it reads the uniform number of each player's init, the game time of each server
// message, the team message of each answer, and whether an answer came before the server's next
// message. With a record prefix it also writes each link's bytes, as they pass, to
// <prefix><link>.server (what the server sent) and <prefix><link>.player (what the player sent),
// the links counted from 1 in the order the players connected.
class TeamTap {
public:
    static constexpr int maxPlayers = 11;
    static constexpr double cycleSeconds = 0.02;  // s

    // Listens on 127.0.0.1 at port (0: one the system picks) and forwards to host:serverPort.
    // Throws DrillError when it cannot listen.
    TeamTap(const std::string& host, int serverPort, int port, const std::string& recordPrefix = {});
    ~TeamTap();
    TeamTap(const TeamTap&) = delete;
    TeamTap& operator=(const TeamTap&) = delete;

    int port() const { return listenPort; }

    struct Answers {
        int number = 0;      // uniform number of the init, 0 before it
        long messages = 0;   // server messages passed to the player
        long answers = 0;    // the player's messages passed to the server, its init included
        long late = 0;       // server messages sent on before the player had answered the one before
        long nonFinite = 0;  // the player's messages that carry a number that is not finite
        bool open = true;    // neither side has closed the link
    };
    std::vector<Answers> answers() const;
    // The players that claimed the ball in their answer to the server message of each game
    // cycle (game time / 0.02 s, rounded): bit n set for uniform number n.
    std::map<long, std::uint32_t> claims() const;

    // The answers of a set of links summed up.
    struct Tally {
        int players = 0;    // links whose init named a uniform number
        long messages = 0;  // server messages passed on
        long answers = 0;   // the players' messages passed on
        long late = 0;
        long unanswered = 0;  // server messages a player never answered
        long nonFinite = 0;
        int stopped = 0;           // players that left a message unanswered or whose link closed
        double lateShare() const;  // 1 without messages
    };
    // After the handshake a player sends one message per server message, and the last one may
    // still be on its way: the server messages that player never answered.
    static long unanswered(const Answers& answers);
    static Tally tally(const std::vector<Answers>& answers);

private:
    struct Link;
    void run(std::stop_token stop);
    void accept();
    // Passes what one side of the link holds on to the other; false once the link is closed.
    bool pass(Link& link, bool fromServer);
    // With the lock held: the counts of one message each way.
    void sawServerMessage(Link& link, std::string_view message);
    void sawAnswer(Link& link, std::string_view message);

    std::string serverHost;
    int serverPort;
    std::string recordPrefix;
    int listener = -1;
    int listenPort = 0;
    mutable std::mutex lock;  // guards links' counts and talk
    std::vector<std::unique_ptr<Link>> links;
    std::map<long, std::uint32_t> talk;
    std::jthread worker;
};

}  // namespace drill
