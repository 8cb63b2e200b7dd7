// Cost of the console lines the decision prints every cycle of play on ("dist : " and " angle : "
// with two floats), through the buffer that never blocks: to a file, as the team scripts give
// the players, and to a pipe nobody reads, where the lines are dropped; beside it the same lines
// to a file through the C library's stdio, as std::cout wrote them before. Heap allocations
// made inside the timed loop are counted (expected: none).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Utilities/ConsoleBuffer.h"

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

void printCycleLines(std::ostream& out, float& distance, float& angle) {
    distance += 0.01f;
    angle -= 0.37f;
    out << "dist : " << distance << '\n' << " angle : " << angle << '\n';
}

void BM_ConsoleCycleLinesToFile(benchmark::State& state) {
    const std::string path = "/tmp/console-bench-" + std::to_string(::getpid()) + ".out";
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ConsoleBuffer buffer(file, false, false);
    std::ostream out(&buffer);
    float distance = 1.0f;
    float angle = 30.0f;
    measured(state, [&] { printCycleLines(out, distance, angle); });
    buffer.finish();
    ::close(file);
    std::remove(path.c_str());
}
BENCHMARK(BM_ConsoleCycleLinesToFile);

void BM_ConsoleCycleLinesToUnreadPipe(benchmark::State& state) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    ConsoleBuffer buffer(ends[1], false, false);
    std::ostream out(&buffer);
    float distance = 1.0f;
    float angle = 30.0f;
    // fill the pipe and the buffer first: from then on every line is dropped
    for (int i = 0; i < 20000; ++i)
        printCycleLines(out, distance, angle);
    measured(state, [&] { printCycleLines(out, distance, angle); });
    ::close(ends[0]);
    ::close(ends[1]);
}
BENCHMARK(BM_ConsoleCycleLinesToUnreadPipe);

void BM_StdioCycleLinesToFile(benchmark::State& state) {
    const std::string path = "/tmp/console-bench-" + std::to_string(::getpid()) + ".stdio";
    FILE* file = std::fopen(path.c_str(), "w");
    {
        __gnu_cxx::stdio_sync_filebuf<char> buffer(file);
        std::ostream out(&buffer);
        float distance = 1.0f;
        float angle = 30.0f;
        measured(state, [&] { printCycleLines(out, distance, angle); });
    }
    std::fclose(file);
    std::remove(path.c_str());
}
BENCHMARK(BM_StdioCycleLinesToFile);

}  // namespace
