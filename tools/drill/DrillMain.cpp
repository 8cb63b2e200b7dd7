// drill <name> [--host H] [--agent-port P] [--monitor-port M] [--tap-port T] [--record DIR] [--sync]
//       [--side left|right]
//
// Runs one named drill against a running server and prints one line of figures on standard
// output; everything else goes to standard error. Exit status: 0 the drill's limits held, 1 they
// were broken, 2 a malformed command line, 3 the drill could not run to its end, 4 interrupted or
// out of time.

#include "drill/Drills.h"

#include "Agent/OurPlayer.h"
#include "Utilities/ConfigError.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int exitHeld = 0;
constexpr int exitBroken = 1;
constexpr int exitUsage = 2;
constexpr int exitFailed = 3;
constexpr int exitStopped = 4;
// A hard stop past the drill's own bound, for a drill stuck waiting on a link.
constexpr unsigned alarmGraceSeconds = 30;

void usage() {
    std::cerr
        << "usage: drill <name> [--host H] [--agent-port P] [--monitor-port M] [--tap-port T] [--record DIR] "
           "[--sync] [--side left|right]\ndrills:\n";
    for (const drill::NamedDrill& d : drill::drills())
        std::cerr << "  " << d.name << ": " << d.summary << "\n";
}

std::optional<int> port(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

bool parse(int argc, char** argv, drill::Options& options) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--sync") {
            options.sync = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const std::string_view value = argv[++i];
        if (option == "--host") {
            options.host = value;
        } else if (option == "--agent-port" || option == "--monitor-port" || option == "--tap-port") {
            const std::optional<int> number = port(value);
            if (!number)
                return false;
            (option == "--agent-port"     ? options.agentPort
             : option == "--monitor-port" ? options.monitorPort
                                          : options.tapPort) = *number;
        } else if (option == "--record" && !value.empty()) {
            options.recordDir = std::filesystem::absolute(value).string();  // the drill changes folder
            // A folder that cannot be made shows when the tap opens its first link there.
            std::error_code ignored;
            std::filesystem::create_directories(options.recordDir, ignored);
        } else if (option == "--side" && (value == "left" || value == "right")) {
            options.side = value == "left" ? SIDE_LEFT : SIDE_RIGHT;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    drill::Options options;
    const drill::NamedDrill* chosen = argc >= 2 ? drill::findDrill(argv[1]) : nullptr;
    if (chosen == nullptr || !parse(argc, argv, options)) {
        usage();
        return exitUsage;
    }
    // The player reads ./Configs/ and writes ./Logs/ from the repository's root.
    if (::chdir(DRILL_SOURCE_DIR) != 0) {
        std::cerr << "drill: cannot enter " << DRILL_SOURCE_DIR << "\n";
        return exitFailed;
    }
    // Only the figures go to standard output.
    std::ostream figuresOut(std::cout.rdbuf());
    std::cout.rdbuf(std::cerr.rdbuf());

    drill::ChildProcesses::stopOnSignals(exitStopped);
    ::alarm(static_cast<unsigned>(chosen->timeBoundSeconds) + alarmGraceSeconds);
    drill::Figures figures;
    figures.add("drill", chosen->name);
    figures.add("side", options.side == SIDE_RIGHT ? "right" : "left");
    figures.add("sync", options.sync ? 1 : 0);
    int status = exitFailed;
    {
        drill::Session session(options, chosen->timeBoundSeconds);
        try {
            status = chosen->run(session, figures) ? exitHeld : exitBroken;
        } catch (const drill::DrillError& error) {
            std::cerr << "drill " << chosen->name << ": " << error.what() << "\n";
            figures.add("error", 1);
        } catch (const ConfigError& error) {
            std::cerr << "drill " << chosen->name << ": " << error.what() << "\n";
            figures.add("error", 1);
        } catch (const UsageError&) {
            figures.add("error", 1);
        }
        figures.add("wall_s", session.elapsedSeconds());
    }
    figures.add("ok", status == exitHeld ? 1 : 0);
    figuresOut << figures.line() << "\n" << std::flush;
    return status;
}
