#pragma once

#include "Agent/AdvancedAgent.h"
#include "Utilities/ThinkTimer.h"

#include <memory>
#include <stdexcept>

class Decision;

// The command line was malformed; the usage text has been printed.
class UsageError : public std::runtime_error {
public:
    UsageError() : std::runtime_error("malformed command line") {}
};

// The player: builds and wires the whole agent, then runs the handshake and the main loop.
class OurPlayer : public AdvancedAgent {
public:
    // Loads ./Configs/, applies the command line (throws UsageError on a malformed one, before
    // anything is opened or connected), creates the world model and binds the joint controllers.
    OurPlayer(int argc, const char* const* argv);
    ~OurPlayer();

    // Connects, sends the scene, init and ten beam messages, then answers every server message
    // with one message until the server closes the connection, and logs the think cycles' times.
    // False when the connection could not be made (reported on standard error): then nothing is
    // sent or waited for.
    bool run();

    std::unique_ptr<Decision> de;  // the decision the main loop runs
    ThinkTimer thinkTimer;         // the main loop's cycles, written to the log when it ends
};
