#pragma once

#include "drill/ChildProcesses.h"
#include "drill/DrillPlayer.h"
#include "drill/GroundTruth.h"
#include "drill/MonitorLink.h"
#include "drill/Pose.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace drill {

// Where the server listens and how the drill's player plays.
struct Options {
    std::string host = "127.0.0.1";
    int agentPort = 3100;
    int monitorPort = 3200;
    bool sync = false;          // the server runs in sync mode: the player sends (syn)
    TeamSide side = SIDE_LEFT;  // the drill's player's team plays on this side
    int tapPort = 0;            // where a drill's tap on the players' links listens; 0: a free port
    std::string recordDir;      // when set, a drill's tap records every link's bytes in this folder
};

// A drill could not go on: the server closed a link, a robot did not appear, the time ran out.
class DrillError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a drill works with: the monitor link and the ground truth it follows, the drill's own
// player, the trainer, and the processes the drill starts. Everything that fails throws
// DrillError, so that a drill reads as its steps.
class Session {
public:
    static constexpr int defaultNumber = 9;  // the drill's own player's uniform number unless open names one
    static constexpr int settleCycles = 25;  // after a trainer move the robot drops and settles

    // timeBound: wall-clock seconds after which a step throws.
    Session(const Options& options, double timeBound);
    ~Session();

    // Connects to the monitor port, then the drill's player joins as that uniform number and beams
    // to the pose (its team's frame), by default its formation place (Formation/Beam/p<number>).
    // On the right a sparring player of another team joins the left first.
    void open(std::optional<Pose> beam = std::nullopt, int number = defaultNumber);
    // The player part of open, for a drill that watches first: the drill's player joins through
    // playerPort (the server's, or a tap's) as that uniform number and beams to the pose.
    void join(std::optional<Pose> beam, int number, int playerPort);
    bool hasPlayer() const { return own != nullptr; }
    int playerNumber() const { return ownNumber; }
    const Pose& beamTarget() const { return beamPose; }
    // Only the monitor link, for a drill that plays no player of its own: connects, loads
    // ./Configs/ and sets BeforeKickOff.
    void openWatching();
    // Follows the monitor for up to timeoutMs (the first message waited for; then what has come).
    void watch(int timeoutMs);
    // Follows the monitor until a robot of that number appears on either side, for at most the
    // given time.
    void awaitRobot(int number, double seconds);

    // One cycle of the drill's player (control(agent) in place of the decision; none keeps every
    // joint still), then every message the monitor has sent meanwhile.
    template <typename Control>
    void step(Control&& control) {
        checkTime();
        if (!own->cycle(control))
            throw DrillError("the server closed the player's link");
        follow(0);
    }
    void step();
    void run(int cycles);
    // A robot the server has just placed hangs frozen until a joint moves: one cycle of a small
    // speed on the head, then settleCycles still ones.
    void wake();
    // The trainer moves the drill's player to the pose (its team's frame); once the monitor shows
    // it there, the player wakes and settles.
    void place(const Pose& pose);
    // A trainer command, such as trainer::playMode("PlayOn").
    void send(std::string_view command);

    // Starts the shipped agent from the repository root as that team's player, its output in
    // Logs/drill-<team>-<number>.out; it is stopped by its PID when the session ends.
    pid_t startAgent(std::string_view team, int number, int type);
    // The same, connecting to playerPort instead of the server's, run from directory (which holds
    // the Configs/ and Logs/ the agent reads and writes).
    pid_t startAgent(std::string_view team, int number, int type, int playerPort,
                     const std::string& directory = ".");

    DrillPlayer& player() { return *own; }
    const GroundTruth& field() const { return truth; }
    ChildProcesses& processes() { return children; }
    const Options& options() const { return settings; }
    // The drill's player's torso from the ground truth; throws when the scene does not show it.
    TorsoPose torso() const;
    // The same as a pose in the player's own team's frame, the frame of its beliefs.
    Pose truePose() const;
    double elapsedSeconds() const;

private:
    void checkTime() const;
    // Reads the monitor's messages, waiting up to timeoutMs for the first.
    void follow(int timeoutMs);

    Options settings;
    std::chrono::steady_clock::time_point begin;
    double bound;
    MonitorLink link;
    GroundTruth truth;
    ChildProcesses children;
    std::unique_ptr<DrillPlayer> own;
    int ownNumber = defaultNumber;
    Pose beamPose;
};

}  // namespace drill
