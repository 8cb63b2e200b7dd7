// Cost of the per-cycle work of the server link: building the effector message, a configuration
// lookup as the gaits make every cycle, and one receive and one send over loopback, with the heap
// allocations made inside the timed loop (expected: none once the buffers have grown).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Command/Command.h"
#include "Connection/Connection.h"
#include "Mathematics/Vector.h"
#include "Utilities/Config.h"

#include <arpa/inet.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::array<const char*, 24> jointNames = {
    "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1", "rle1", "lle2", "rle2",
    "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6", "lle7", "rle7", "he1",  "he2"};

void BM_CommandCycleMessage(benchmark::State& state) {
    Command command;
    // Captured by reference and raised at every joint, so no two joints share a value and each
    // pass formats new numbers, about 8.88 (24 x 0.37) above the last.
    float speed = -0.1234567f;
    measured(state, [&] {
        for (const char* name : jointNames)
            command.addJoint(name, speed += 0.37f);
        command.setBeam(Vector(-2.5f, 1.25f, 90.0f));
        command.setFinal();
        benchmark::DoNotOptimize(command.getFinal().data());
        command.clear();
    });
}
BENCHMARK(BM_CommandCycleMessage);

void BM_ConfigListItemLookup(benchmark::State& state) {
    const std::string path = "/tmp/link-bench-" + std::to_string(::getpid()) + ".conf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ConfigFile opens it.
    std::ofstream(path) << "[forwalk]\nspeed = 1.2\nXankle = 0 10 20 30\n[other]\nk = 1\n";
    ConfigFile file(path);
    // The path is gone before timing starts, so the lookups cannot reopen the file by name.
    std::remove(path.c_str());
    measured(state, [&] { benchmark::DoNotOptimize(file["forwalk"]["Xankle"][2].asFloat()); });
}
BENCHMARK(BM_ConfigListItemLookup);

// The longest message of the recording (a vision message of 1888 bytes).
std::string recordedMessage() {
    std::string longest;
    // The vector is a temporary that lives until the loop ends, so a message can be moved out of
    // it. On equal lengths the earlier one stays, and an empty recording gives an empty string.
    for (std::string& message : recording("nao-type0.txt"))
        if (message.size() > longest.size())
            longest = std::move(message);
    return longest;
}

// One server message in and one effector message out, over loopback.
void BM_LinkRoundTrip(benchmark::State& state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one at bind; getsockname then writes it back
    // for the client to use.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    Connection connection("127.0.0.1", ntohs(address.sin_port));
    // One thread can play both ends because the kernel completes the connection into the listen
    // queue before accept is called.
    if (!connection.init()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const int server = ::accept(listener, nullptr, nullptr);

    const std::string text = recordedMessage();
    const auto length = static_cast<std::uint32_t>(text.size());
    // The length prefix is four bytes, most significant first: 1888 bytes is 0x760, sent as 0, 0,
    // 7, 96.
    std::string framed = {static_cast<char>(length >> 24), static_cast<char>(length >> 16 & 0xFF),
                          static_cast<char>(length >> 8 & 0xFF), static_cast<char>(length & 0xFF)};
    framed += text;
    Command command;
    for (const char* name : jointNames)
        command.addJoint(name, 0.0f);
    command.setFinal();
    // The command is not cleared after this, so every pass sends the same finished message.
    const std::string& reply = command.getFinal();
    std::array<char, 4096> sink;
    std::string msg;
    measured(state, [&] {
        ::send(server, framed.data(), framed.size(), 0);
        // The server end has to send first, or this receive would wait with nobody left to feed
        // it.
        connection.getMessage(msg);
        connection.sendMessage(reply);
        std::size_t drained = 0;
        // TCP may hand over the reply in pieces, so reading goes on until the text and its
        // four-byte prefix have arrived; leftovers would otherwise be counted in the next pass.
        while (drained < reply.size() + 4)
            drained += static_cast<std::size_t>(::recv(server, sink.data(), sink.size(), 0));
    });
    // Only the incoming direction counts towards throughput, prefix included: 1892 bytes per
    // iteration for a message of 1888.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(framed.size()));
    ::close(server);
    ::close(listener);
}
BENCHMARK(BM_LinkRoundTrip);

}  // namespace
