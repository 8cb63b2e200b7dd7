#pragma once

#include "Agent/AdvancedAgent.h"
#include "Agent/CommandLine.h"
#include "Utilities/ThinkTimer.h"

#include <chrono>
#include <memory>

class Decision;

// How the player's run ended.
enum class RunEnd {
    serverClosed,  // the server closed the connection
    stopped,       // SIGTERM or SIGINT asked the player to stop
    noConnection,  // the connection could not be made
    initRefused,   // the server did not take the player: no uniform number and side after the init
    brokenFrame,   // the server sent a malformed frame (reported on standard error)
};

// The player: builds and wires the whole agent, then runs the handshake and the main loop.
class OurPlayer : public AdvancedAgent {
public:
    // Loads ./Configs/, applies the command line (throws UsageError on a malformed one, before
    // anything is opened or connected), checks the start-up values and every other value a game
    // reads (throws ConfigError naming the first that is missing or unreadable), creates the world
    // model and binds the joint controllers.
    OurPlayer(int argc, const char* const* argv);
    ~OurPlayer();

    // Connects, sends the scene, init and ten beam messages, then answers every server message
    // with one message until the server closes the connection, a stop is asked for (the cycle
    // under way is finished) or the server breaks the framing, and logs the think cycles' times.
    // Ends early when the connection could not be made (reported on standard error; then nothing
    // is sent or waited for), or when no game state has named the uniform number and side within
    // initAnswerLimit of the init (reported on standard error): the server refused the player,
    // for example a robot type of which the team has enough, and would go on sending it
    // perceptions as if it played.
    RunEnd run();

    static constexpr std::chrono::milliseconds initAnswerLimit{2000};

    std::unique_ptr<Decision> de;  // the decision the main loop runs
    ThinkTimer thinkTimer;         // the main loop's cycles, written to the log when it ends
};
