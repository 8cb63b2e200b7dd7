// scripts/start-team.sh and scripts/kill-team.sh with the real agent, run from a copy of the
// repository's scripts and configuration.

#include "Support/TempDir.h"
#include "Support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// A checkout of the scripts and Configs/ in a temporary folder, the agent taken from the build.
struct Checkout {
    TempDir dir;
    // Every checkout is a separate copy, since the tests overwrite scripts/team-types.txt, put a
    // file where Logs belongs and leave players' logs behind.
    Checkout() {
        const fs::path source(SOURCE_DIR);
        fs::create_directory(dir.path() / "scripts");
        for (const char* file : {"start-team.sh", "kill-team.sh", "kick-off.sh", "team-types.txt"})
            fs::copy_file(source / "scripts" / file, dir.path() / "scripts" / file);
        fs::copy(source / "Configs", dir.path() / "Configs", fs::copy_options::recursive);
    }
    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };
    // Runs scripts/<script> (with its arguments) with the variable set, here to a port.
    Result run(const std::string& script, int port, const std::string& variable = "PORT") const {
        // The redirections follow the cd, so script.out and script.err land in the temporary
        // folder and a later run overwrites them. The script is not quoted, so "kick-off.sh Right"
        // splits into file and argument; run("start-team.sh", 4000) ends in PORT=4000 bash
        // scripts/start-team.sh.
        const std::string command = "cd '" + dir.path().string() + "' && AGENT='" AGENT_EXECUTABLE "' " +
                                    variable + "=" + std::to_string(port) + " bash scripts/" + script +
                                    " > script.out 2> script.err";
        // system() blocks until the script ends and returns a wait status, not an exit code: on
        // Linux an exit with 1 comes back as 256, hence the macros below. A shell that did not
        // exit normally gives -1.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("script.out"), dir.read("script.err")};
    }
};

// A port on which the system takes connections that nobody answers (a server that has not yet
// sent anything), or, closed, one on which nothing listens.
struct Listener {
    // Close-on-exec keeps the scripts and the players they leave running from inheriting the
    // socket, which would hold the port after the destructor has closed it here.
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = 0;
    explicit Listener(bool listening) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // Port 0 in the zeroed address lets the system choose a free port, which getsockname reads
        // back, so bind has to come first. The backlog of 16 has room for 11 players, whose
        // connections the kernel completes without an accept here.
        if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            (listening && ::listen(socket, 16) != 0))
            throw std::runtime_error("no listening socket");
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(socket); }
};

// In ASCII ':' and ';' follow '9', so the last two names carry '0' + 10 and '0' + 11, for players
// 10 and 11.
const char* const logFiles[] = {"Agent1.log", "Agent2.log", "Agent3.log", "Agent4.log",
                                "Agent5.log", "Agent6.log", "Agent7.log", "Agent8.log",
                                "Agent9.log", "Agent:.log", "Agent;.log"};

}  // namespace

TEST(TeamScripts, StartTeamNamesEveryPlayerThatDidNotStartAndWhy) {
    Checkout checkout;
    const Listener closed(false);  // bound but not listening: every connect is refused
    const Checkout::Result result = checkout.run("start-team.sh", closed.port);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    for (int number = 1; number <= 11; ++number)
        EXPECT_THAT(result.err, HasSubstr("start-team.sh: player " + std::to_string(number) +
                                          " did not start (exit status 3): connection failed with: "
                                          "'Connection refused'\n"));
    EXPECT_THAT(result.err, HasSubstr("0 of 11 players of Tolvarine started; 11 did not"));
}

TEST(TeamScripts, StartTeamRefusesALogsFolderItCannotWrite) {
    Checkout checkout;
    checkout.dir.write("Logs", "a file where the folder should be");
    // The port takes connections, so the blocked Logs path is what has to stop the start.
    const Listener listener(true);
    const Checkout::Result result = checkout.run("start-team.sh", listener.port);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "start-team.sh: cannot write " + checkout.dir.path().string() +
                              "/Logs/ (the players' output, logs and PIDs go there); no player started\n");
    EXPECT_EQ(result.out, "");
}

TEST(TeamScripts, StartedPlayersAreToldOnlyOnceConnectedAndKillTeamEndsThemCleanly) {
    Checkout checkout;
    const Listener listener(true);
    const Checkout::Result started = checkout.run("start-team.sh", listener.port);
    EXPECT_EQ(started.status, 0) << started.err;
    EXPECT_EQ(started.out, "started 11 players of Tolvarine (PIDs in Logs/Tolvarine.pids)\n");
    EXPECT_EQ(started.err, "");

    // every player waits for the server's first message; SIGTERM ends each with its closing line
    const Checkout::Result stopped = checkout.run("kill-team.sh", listener.port);
    EXPECT_EQ(stopped.status, 0);
    EXPECT_EQ(stopped.out, "stopped 11 players\n");
    // No message arrived, so no cycle was counted. MatchesRegex must match the whole log, so an
    // extra line fails too, and the closing lines must be written by the time kill-team.sh
    // returns.
    for (const char* file : logFiles)
        EXPECT_THAT(checkout.dir.read(std::string("Logs/") + file),
                    testing::MatchesRegex("think cycle: 0 cycles, mean [0-9.]+ us, longest [0-9.]+ us\n"))
            << file;
}

TEST(TeamScripts, APlayerThatEndsAmongStartedOnesIsNamedWithItsReason) {
    Checkout checkout;
    std::string types = checkout.dir.read("scripts/team-types.txt");
    const std::size_t row = types.find("\n4 ");
    ASSERT_NE(row, std::string::npos);
    // row is the newline before the player number, so the four characters replaced are newline, 4,
    // space and a one-digit type: "\n4 2" would become "\n4 7".
    types.replace(row, 4, "\n4 7");  // a robot type the server cannot build
    checkout.dir.write("scripts/team-types.txt", types);
    const Listener listener(true);
    const Checkout::Result started = checkout.run("start-team.sh", listener.port);
    EXPECT_EQ(started.status, 1);
    EXPECT_EQ(started.out, "");
    EXPECT_EQ(started.err,
              "start-team.sh: player 4 did not start (exit status 1): command line: --type '7' is not a "
              "robot type from 0 to 4\n"
              "start-team.sh: 10 of 11 players of Tolvarine started; 1 did not (their output: "
              "Logs/Tolvarine-<number>.out)\n");
    // Player 4 is not counted. The expectations above are not fatal, so this call ends the ten
    // waiting players even when one of them fails.
    EXPECT_EQ(checkout.run("kill-team.sh", listener.port).out, "stopped 10 players\n");
}

TEST(TeamScripts, KickOffSendsTheFramedTrainerCommandAndWaitsToSeeTheKickOff) {
    struct Case {
        const char* arguments;
        const char* command;  // what the monitor port receives
        const char* shown;    // the monitor's next message
        int status;
        const char* out;
    };
    // No argument means Left. The last case never shows a play mode, so the script cannot confirm
    // the kick-off and must end with status 1 and no output.
    const std::vector<Case> cases = {
        {"", "(kickOff Left)", "((time 12.3)(play_mode 1))(RDS 0 1)(nd)", 0, "kicked off: KickOff_Left\n"},
        {"Right", "(kickOff Right)", "((time 12.3)(play_mode 2))(RDS 0 1)(nd)", 0,
         "kicked off: KickOff_Right\n"},
        {"Left", "(kickOff Left)", "((time 12.3))(RDS 0 1)(nd)", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Checkout checkout;
        TestServer monitor;
        Checkout::Result result;
        // run() blocks until the script ends, so it gets its own thread while this one plays the
        // monitor. The thread writes result, which may be read only after the join.
        std::thread script([&] {
            result = checkout.run(std::string("kick-off.sh ") + c.arguments, monitor.port(), "MONITOR_PORT");
        });
        // A fatal assertion before the join would return with the thread still joinable, and its
        // destructor would terminate the whole test program.
        EXPECT_TRUE(monitor.accept());
        EXPECT_EQ(monitor.receive(), c.command);
        monitor.send(c.shown);
        monitor.send("((time 12.34))(RDS 0 1)(nd)");  // as the monitor port goes on every 40 ms
        script.join();
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}
