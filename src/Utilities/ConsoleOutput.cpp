#include "Utilities/ConsoleOutput.h"

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the descriptor one that never blocks where it can; true when writes must still ask
// first whether it takes them. Pipes and terminals get an open file description of their own,
// opened non-blocking, so that whoever shares the old one (the shell, other processes on the same
// pipe) is not affected. A regular file never blocks. Where reopening fails (a socket, no /proc),
// every write asks first.
bool writesMustAsk(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return true;
    if (S_ISREG(status.st_mode))
        return false;
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    const int own = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0)
        return true;
    const bool replaced = ::dup2(own, descriptor) == descriptor;
    ::close(own);
    return !replaced;
}

void sayDropped(long lines, const char* stream) {
    if (lines > 0)
        std::cerr << "dropped " << lines << " lines of " << stream << ": nobody read them in time\n";
}

}  // namespace

ConsoleOutput::ConsoleOutput()
    : out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1, writesMustAsk(STDOUT_FILENO)),
      err(STDERR_FILENO, true, writesMustAsk(STDERR_FILENO)), previousOut(std::cout.rdbuf(&out)),
      previousErr(std::cerr.rdbuf(&err)) {
    std::signal(SIGPIPE, SIG_IGN);
}

ConsoleOutput::~ConsoleOutput() {
    std::cout.flush();
    out.finish();
    sayDropped(out.droppedLines(), "standard output");
    const long errDropped = err.droppedLines();
    sayDropped(errDropped, "standard error");
    err.finish();
    std::cout.rdbuf(previousOut);
    std::cerr.rdbuf(previousErr);
}
