/*
 * Relays the TCP traffic between players and the server unchanged while counting what passes. One
 * worker thread polls the listener and both ends of every open link, accepts players, opens a
 * server connection for each and forwards the raw bytes. A copy of the bytes goes through a
 * FrameReader per direction, whose whole messages update the link's counts and the ball claims per
 * game cycle. The worker alone changes links, counts and claims, and does so under the mutex,
 * because answers() and claims() copy them from other threads; its own reads need no lock.
 */
#include "drill/TeamTap.h"

#include "drill/Session.h"

#include "Connection/TcpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace drill {

namespace tap {

namespace {

constexpr std::size_t compactAbove = 64 * 1024;  // bytes already read before the buffer is compacted

// The number that follows `key` in text, read up to the next blank or parenthesis.
template <typename Number>
std::optional<Number> numberAfter(std::string_view text, std::string_view key) {
    // The first occurrence of the key decides. A missing key, no digits after it or a value out of
    // the type's range all give nullopt; "(unum 7)" with the key "(unum" gives 7.
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char* first = text.data() + at + key.size();
    const char* last = text.data() + text.size();
    while (first != last && *first == ' ')
        ++first;
    Number value{};
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isWordEnd(char c) { return c == ' ' || c == '(' || c == ')' || c == '\t' || c == '\n'; }

// Whether word, in any case, is name.
bool sameLetters(std::string_view word, std::string_view name) {
    if (word.size() != name.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if ((word[i] | 0x20) != name[i])  // ASCII letters to lower case
            return false;
    }
    return true;
}

}  // namespace

std::optional<float> gameTimeOf(std::string_view serverMessage) {
    const std::size_t gs = serverMessage.find("(GS");
    if (gs == std::string_view::npos)
        return std::nullopt;
    // Searching from "(GS" on keeps a "(t " in an earlier part of the message from being taken for
    // the game time.
    return numberAfter<float>(serverMessage.substr(gs), "(t ");
}

std::optional<int> initNumberOf(std::string_view agentMessage) {
    const std::size_t init = agentMessage.find("(init");
    if (init == std::string_view::npos)
        return std::nullopt;
    return numberAfter<int>(agentMessage.substr(init), "(unum");
}

std::optional<int> claimantOf(std::string_view agentMessage) {
    constexpr std::string_view say = "(say u";
    const std::size_t at = agentMessage.find(say);
    // The four characters after the prefix are read by index below, so a message cut short there
    // is turned away first. "(say u07rc" gives 0 * 10 + 7 = 7; the range of the number is checked
    // by sawAnswer().
    if (at == std::string_view::npos || agentMessage.size() < at + say.size() + 4)
        return std::nullopt;
    const std::string_view text = agentMessage.substr(at + say.size());
    if (!isDigit(text[0]) || !isDigit(text[1]) || text.substr(2, 2) != "rc")
        return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

bool carriesNonFinite(std::string_view agentMessage) {
    std::size_t at = 0;
    while (at < agentMessage.size()) {
        while (at < agentMessage.size() && isWordEnd(agentMessage[at]))
            ++at;
        std::size_t end = at;
        while (end < agentMessage.size() && !isWordEnd(agentMessage[end]))
            ++end;
        // Whole words are compared, so "info" does not match while "-nan" does once its sign is
        // dropped. At the end of the message the word is empty and matches nothing.
        std::string_view word = agentMessage.substr(at, end - at);
        if (!word.empty() && (word[0] == '-' || word[0] == '+'))
            word.remove_prefix(1);
        if (sameLetters(word, "nan") || sameLetters(word, "inf") || sameLetters(word, "infinity"))
            return true;
        at = end;
    }
    return false;
}

void FrameReader::append(const char* data, std::size_t size) {
    // Erasing only after a good stretch has been read spares moving the rest of the buffer for
    // every message. It also invalidates the views next() gave out, so they must be used up before
    // the next append.
    if (start > compactAbove) {
        bytes.erase(0, start);
        start = 0;
    }
    bytes.append(data, size);
}

std::optional<std::string_view> FrameReader::next() {
    // start never passes the end of bytes, so the unsigned difference cannot wrap. Once bad is set
    // nothing more is returned, as the place where the next message begins is no longer known.
    if (bad || bytes.size() - start < headerSize)
        return std::nullopt;
    const auto byte = [&](std::size_t i) {
        // Through unsigned char first: where char is signed, a byte of 0x80 or more would
        // otherwise extend its sign over the higher bytes of the length.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[start + i]));
    };
    // The length comes most significant byte first: 0, 0, 1, 4 is 256 + 4 = 260 bytes. A length of
    // 0 gives an empty message, not nullopt, so the caller's loop goes on.
    const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (length > maxMessageSize) {
        bad = true;
        return std::nullopt;
    }
    if (bytes.size() - start < headerSize + length)
        return std::nullopt;
    const std::string_view message(bytes.data() + start + headerSize, length);
    start += headerSize + length;
    return message;
}

}  // namespace tap

namespace {

constexpr int pollMs = 10;
constexpr std::size_t chunk = 64 * 1024;  // bytes per receive

// Rounded, not truncated: a float time slightly below a cycle's exact value would otherwise fall
// into the cycle before.
long cycleOf(float gameTime) { return std::lround(gameTime / TeamTap::cycleSeconds); }

// Sends every byte, repeating partial and interrupted sends.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a send to a closed connection into an error return instead of a
        // SIGPIPE that would end the whole process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

// One player's connection and the tap's own one to the server on its behalf.
struct TeamTap::Link {
    int player = -1;  // accepted descriptor, owned
    TcpSocket server;
    tap::FrameReader fromPlayer;
    tap::FrameReader fromServer;
    // While it is -1 no game time has been seen on this link and its claims are not recorded.
    long lastCycle = -1;   // of the last server message passed on
    // Starts true so that the first server message is not counted as late.
    bool answered = true;  // the player has answered the last server message
    Answers counts;
    std::ofstream serverBytes;  // recorded streams, when the tap records
    std::ofstream playerBytes;

    ~Link() {
        if (player >= 0)
            ::close(player);
    }
};

TeamTap::TeamTap(const std::string& host, int port, int ownPort, const std::string& record)
    : serverHost(host), serverPort(port), recordPrefix(record) {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        throw DrillError(std::string("tap: no socket: ") + std::strerror(errno));
    const int reuse = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() below then reads back the one it
    // chose.
    local.sin_port = htons(static_cast<std::uint16_t>(ownPort));
    socklen_t size = sizeof local;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(listener, maxPlayers) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        // Kept before close(), which may change errno. The listener is closed here because the
        // destructor does not run when the constructor throws.
        const std::string reason = std::strerror(errno);
        ::close(listener);
        throw DrillError("tap: cannot listen on port " + std::to_string(ownPort) + ": " + reason);
    }
    listenPort = ntohs(local.sin_port);
    // Started last, since the worker uses the listener at once.
    worker = std::jthread([this](std::stop_token stop) { run(stop); });
}

TeamTap::~TeamTap() {
    // The worker sees the request after at most one poll timeout and the round it is in. It has to
    // be joined before the listener it polls is closed.
    worker.request_stop();
    if (worker.joinable())
        worker.join();
    ::close(listener);
}

std::vector<TeamTap::Answers> TeamTap::answers() const {
    const std::lock_guard<std::mutex> guard(lock);
    std::vector<Answers> all;
    for (const std::unique_ptr<Link>& link : links)
        all.push_back(link->counts);
    return all;
}

std::map<long, std::uint32_t> TeamTap::claims() const {
    const std::lock_guard<std::mutex> guard(lock);
    return talk;
}

double TeamTap::Tally::lateShare() const {
    // Without messages the share is 1, so a silent team fails an upper limit instead of passing
    // it.
    return messages == 0 ? 1.0 : static_cast<double>(late) / static_cast<double>(messages);
}

// One message may be open, as the answer to the latest can still be on its way: 100 messages with
// 99 answers give 0, with 97 answers 2. More answers than messages also give 0.
long TeamTap::unanswered(const Answers& a) { return std::max(0L, a.messages - a.answers - 1); }

TeamTap::Tally TeamTap::tally(const std::vector<Answers>& answers) {
    Tally sum;
    for (const Answers& a : answers) {
        sum.players += a.number != 0 ? 1 : 0;
        sum.messages += a.messages;
        sum.answers += a.answers;
        sum.late += a.late;
        sum.unanswered += unanswered(a);
        sum.nonFinite += a.nonFinite;
        // A link counts once, whether it closed, left messages unanswered or both.
        sum.stopped += !a.open || unanswered(a) > 0 ? 1 : 0;
    }
    return sum;
}

void TeamTap::run(std::stop_token stop) {
    std::vector<pollfd> watched;
    std::vector<std::pair<Link*, bool>> owners;  // per watched descriptor: its link, from the server
    while (!stop.stop_requested()) {
        // Both lists are rebuilt each round and share their indices; entry 0 is the listener and
        // has no link. A player accepted in this round is first polled in the next one.
        watched.assign(1, pollfd{listener, POLLIN, 0});
        owners.assign(1, {nullptr, false});
        for (const std::unique_ptr<Link>& link : links) {
            if (!link->counts.open)
                continue;
            watched.push_back(pollfd{link->player, POLLIN, 0});
            owners.emplace_back(link.get(), false);
            watched.push_back(pollfd{link->server.descriptor(), POLLIN, 0});
            owners.emplace_back(link.get(), true);
        }
        if (::poll(watched.data(), watched.size(), pollMs) <= 0)
            continue;
        if (watched[0].revents & POLLIN)
            accept();
        for (std::size_t i = 1; i < watched.size(); ++i) {
            Link& link = *owners[i].first;
            // open is tested again because the link's other descriptor may have closed it earlier
            // in this same round.
            if (link.counts.open && (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) &&
                !pass(link, owners[i].second)) {
                const std::lock_guard<std::mutex> guard(lock);
                link.counts.open = false;
            }
        }
    }
}

void TeamTap::accept() {
    const int player = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (player < 0)
        return;
    auto link = std::make_unique<Link>();
    link->player = player;
    std::string error;
    if (!link->server.connectTo(serverHost, serverPort, error))
        return;  // the player's link closes with it
    if (!recordPrefix.empty()) {
        // Numbered in the order of connection, not by uniform number. Links are never removed, so
        // no number comes up twice.
        const std::string name = recordPrefix + std::to_string(links.size() + 1);
        link->serverBytes.open(name + ".server", std::ios::binary | std::ios::trunc);
        link->playerBytes.open(name + ".player", std::ios::binary | std::ios::trunc);
        if (!link->serverBytes || !link->playerBytes)
            std::cerr << "tap: cannot record to " << name << ".*\n";
    }
    // Taken only now, so that a slow connect does not hold up answers() and claims().
    const std::lock_guard<std::mutex> guard(lock);
    links.push_back(std::move(link));
}

bool TeamTap::pass(Link& link, bool fromServer) {
    std::array<char, chunk> buffer;
    const ssize_t count = fromServer ? link.server.receive(buffer.data(), buffer.size())
                                     : ::recv(link.player, buffer.data(), buffer.size(), 0);
    // 0 is the orderly end of the connection and a negative count an error; both make run() close
    // the link.
    if (count <= 0)
        return false;
    const std::size_t size = static_cast<std::size_t>(count);
    std::ofstream& record = fromServer ? link.serverBytes : link.playerBytes;
    if (record.is_open())
        record.write(buffer.data(), count);
    // Read before passed on, so that what the far side does next finds it counted.
    tap::FrameReader& reader = fromServer ? link.fromServer : link.fromPlayer;
    reader.append(buffer.data(), size);
    {
        // Held for the counting alone, not for the send below. One chunk can complete several
        // messages or none; the reader keeps the rest for the next call.
        const std::lock_guard<std::mutex> guard(lock);
        while (const std::optional<std::string_view> message = reader.next())
            fromServer ? sawServerMessage(link, *message) : sawAnswer(link, *message);
    }
    const bool sent =
        fromServer ? sendAll(link.player, buffer.data(), size) : link.server.sendAll(buffer.data(), size);
    // The bytes that broke the framing have still been forwarded; the link ends after them.
    return sent && !reader.broken();
}

void TeamTap::sawServerMessage(Link& link, std::string_view message) {
    ++link.counts.messages;
    // For server, server, answer, server only the second message is late: the first was still open
    // when it came, while the third follows an answer.
    if (!link.answered)
        ++link.counts.late;
    link.answered = false;
    if (const std::optional<float> time = tap::gameTimeOf(message))
        link.lastCycle = cycleOf(*time);
}

void TeamTap::sawAnswer(Link& link, std::string_view message) {
    ++link.counts.answers;
    link.answered = true;
    if (tap::carriesNonFinite(message))
        ++link.counts.nonFinite;
    if (const std::optional<int> number = tap::initNumberOf(message))
        link.counts.number = *number;
    const std::optional<int> claimant = tap::claimantOf(message);
    // The claim goes to the cycle this player last heard from the server. Number 7 sets bit 7
    // (128), so a repeated claim in one cycle counts once and claims of several players add up in
    // the mask.
    if (claimant && *claimant >= 1 && *claimant <= maxPlayers && link.lastCycle >= 0)
        talk[link.lastCycle] |= std::uint32_t{1} << *claimant;
}

}  // namespace drill
