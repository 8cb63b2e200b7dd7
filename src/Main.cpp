#include "Agent/CommandLine.h"
#include "Agent/OurPlayer.h"
#include "Decision/ClassWideAgent.h"
#include "Utilities/ConfigError.h"
#include "Utilities/ConsoleOutput.h"
#include "Utilities/StopSignal.h"

#include <fstream>
#include <iostream>

// Created (or emptied) in the working directory when the program starts; nothing writes them.
std::ofstream server("server.txt", std::ios::out | std::ios::trunc);
std::ofstream agent("agent.txt", std::ios::out | std::ios::trunc);

namespace {

// Exit statuses besides 0 (the server closed the connection, or a stop was asked for).
constexpr int exitUsage = 1;
constexpr int exitConfiguration = 2;
constexpr int exitNoConnection = 3;
constexpr int exitInitRefused = 4;
constexpr int exitBrokenFrame = 5;

}  // namespace

int main(int argc, char* argv[]) {
    // Lives longest, so that whatever is printed reaches it and the dropped lines are told last.
    const ConsoleOutput console;
    installStopHandlers();
    try {
        OurPlayer player(argc, argv);
        setClassWideAgent(&player);
        switch (player.run()) {
        case RunEnd::serverClosed:
        case RunEnd::stopped:
            break;
        case RunEnd::noConnection:
            return exitNoConnection;
        case RunEnd::initRefused:
            return exitInitRefused;
        case RunEnd::brokenFrame:
            return exitBrokenFrame;
        }
    } catch (const UsageError&) {
        return exitUsage;
    } catch (const ConfigError& error) {
        std::cerr << error.what() << "\n";
        return exitConfiguration;
    }
    return 0;
}
