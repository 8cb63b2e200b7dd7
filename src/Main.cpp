#include "Agent/OurPlayer.h"
#include "Decision/ClassWideAgent.h"
#include "Utilities/ConfigError.h"

#include <fstream>
#include <iostream>

// Created (or emptied) in the working directory when the program starts; nothing writes them.
std::ofstream server("server.txt", std::ios::out | std::ios::trunc);
std::ofstream agent("agent.txt", std::ios::out | std::ios::trunc);

namespace {

// Exit statuses besides 0 (the server closed the connection).
constexpr int exitUsage = 1;
constexpr int exitConfiguration = 2;
constexpr int exitNoConnection = 3;
constexpr int exitInitRefused = 4;

}  // namespace

int main(int argc, char* argv[]) {
    try {
        OurPlayer player(argc, argv);
        setClassWideAgent(&player);
        switch (player.run()) {
        case RunEnd::serverClosed:
            break;
        case RunEnd::noConnection:
            return exitNoConnection;
        case RunEnd::initRefused:
            return exitInitRefused;
        }
    } catch (const UsageError&) {
        return exitUsage;
    } catch (const ConfigError& error) {
        std::cerr << error.what() << "\n";
        return exitConfiguration;
    }
    return 0;
}
