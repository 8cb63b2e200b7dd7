#pragma once

#include "drill/Pose.h"

#include "Agent/OurPlayer.h"
#include "Utilities/Types.h"

#include <memory>
#include <string>

namespace drill {

// The drill's own player, in this process: the whole agent of the shipped program, built from
// ./Configs/ like the executable, but with the cycle in the drill's hands. A drill-supplied
// control stands in for the decision; the world model, joint control and message building run
// as in a game.
class DrillPlayer {
public:
    struct Settings {
        std::string host = "127.0.0.1";
        int port = 3100;
        int number = 9;
        std::string team;   // empty: the configured one
        bool sync = false;  // the server steps when every player has sent (syn)
    };

    // Builds the agent from ./Configs/ with the settings as its command line (configuration
    // errors throw as in the executable).
    explicit DrillPlayer(const Settings& settings);
    ~DrillPlayer();
    DrillPlayer(const DrillPlayer&) = delete;
    DrillPlayer& operator=(const DrillPlayer&) = delete;

    // Connects, sends the scene and the init message, and beams ten times to the pose (the own
    // team's frame), each message answered by the server before the next. False when the
    // connection cannot be made.
    bool join(const Pose& beam);

    // One cycle on the server message in hand: the joint controllers take its angles, control(agent)
    // runs in place of the decision, the 24 joint speeds go out, then the next message is taken
    // into the world model. Answering before waiting keeps a server in sync mode stepping: it
    // sends the next message only after the answer. False when the server has closed the link.
    template <typename Control>
    bool cycle(Control&& control) {
        player->bControl.adjustJoints();
        control(*player);
        answer();
        return receive();
    }

    OurPlayer& agent() { return *player; }
    const WorldModel& model() const { return *player->WM; }
    // The last message carried vision, so the position was localised in it.
    bool sawVision() const { return player->WM->visionThisCycle; }
    // Where the world model believes the robot stands, in the own team's frame.
    Pose belief() const;
    // The side the server gave the team; SIDE_ILLEGAL until it has said.
    TeamSide side() const { return player->WM->ourSide; }

private:
    bool receive();
    void answer();
    // Sends what the builder holds, clears it, and hands the answer to the world model.
    void exchange();
    void send();

    std::unique_ptr<OurPlayer> player;
    bool sync;
    std::string outgoing;  // the builder's message with (syn), reused
};

}  // namespace drill
