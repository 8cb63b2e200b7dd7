#pragma once

#include "Command/Command.h"
#include "Connection/Connection.h"
#include "Mathematics/Vector.h"
#include "WorldModel/WorldModel.h"

#include <memory>
#include <string>

// The root of the agent chain: the server handshake and the message buffers.
class Robot {
public:
    Robot();

    // Reads the server address from Agent/Server, creates the link and connects; false after a
    // failed bind or connect (reported on standard error).
    bool initConnection();
    // Each sends its message alone, then waits for one server message and gives it to the world
    // model (whether one arrived is not examined: after a close the main loop ends at once).
    void sendRsg();
    void sendInit();
    // Beams to Formation/Beam/pN, or Formation/Penalty/pN with Agent/Public/Penalty true. A beam
    // sent while a cycle is being built carries the parts already in the builder.
    void sendBeam();
    // This player's start position: x and y in metres and the beam rotation in degrees, from
    // Formation/Beam/pN, or Formation/Penalty/pN with Agent/Public/Penalty true (read anew).
    Vector formationPosition() const;

    std::unique_ptr<WorldModel> WM;          // created by the OurPlayer constructor
    std::unique_ptr<Command> command;        // the outgoing message builder
    bool rsgCheck = false;                   // the scene message has been sent
    bool initCheck = false;                  // the init message has been sent
    int beamCounter = 0;                     // counts the start-up beams
    std::string msg;                         // the last message of the start-up exchange (the game
                                             // loop reads its messages in place)
    std::unique_ptr<Connection> connection;  // created by initConnection

private:
    // Sends what the builder holds, clears it, and hands the next server message to the world model.
    void sendAndReceive();
};
