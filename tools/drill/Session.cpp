#include "drill/Session.h"

#include "drill/Trainer.h"

#include "Utilities/Config.h"

#include <cmath>

namespace drill {

namespace {

constexpr int sparringNumber = 1;
constexpr int sparringType = 0;
constexpr std::string_view sparringTeam = "Sparring";
constexpr double sparringJoinSeconds = 10.0;
constexpr int joinCycles = 150;  // for the drill's player to show in the scene
// For a trainer move to show in the scene. In sync mode the server runs many times faster than
// real time but sends the monitor its scene by the wall clock, every 30 cycles or more.
constexpr int moveCycles = 600;
// A robot moved while it is still in motion (falling, say) is not held in the air: it drops at
// once and may land farther off than placedWithin before the scene shows it. Moved again once it
// lies still, it is held.
constexpr int moveResendCycles = 100;
constexpr float placeHeight = 0.4f;    // m, the torso's height the trainer places it at
constexpr float placedWithin = 0.05f;  // m, the scene shows the robot that close to the target
constexpr float wakeSpeed = 0.1f;      // head yaw speed of the waking cycle
constexpr int followWaitMs = 100;

}  // namespace

Session::Session(const Options& options, double timeBound)
    : settings(options), begin(std::chrono::steady_clock::now()), bound(timeBound) {}

Session::~Session() = default;

double Session::elapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void Session::checkTime() const {
    if (elapsedSeconds() > bound)
        throw DrillError("the drill ran past its time bound");
}

void Session::follow(int timeoutMs) {
    std::string_view message;
    while (link.next(message, timeoutMs)) {
        truth.read(message);
        timeoutMs = 0;
    }
    if (link.broken())
        throw DrillError("the server closed the monitor link");
}

void Session::awaitRobot(int number, double seconds) {
    const double until = elapsedSeconds() + seconds;
    while (!truth.torso(SIDE_LEFT, number) && !truth.torso(SIDE_RIGHT, number)) {
        if (elapsedSeconds() > until)
            throw DrillError("the robot did not appear in the scene");
        follow(followWaitMs);
    }
}

pid_t Session::startAgent(std::string_view team, int number, int type) {
    return startAgent(team, number, type, settings.agentPort);
}

pid_t Session::startAgent(std::string_view team, int number, int type, int playerPort,
                          const std::string& directory) {
    const std::vector<std::string> arguments = {
        DRILL_AGENT_EXECUTABLE,     "--host",   settings.host,          "--player-port",
        std::to_string(playerPort), "--number", std::to_string(number), "--type",
        std::to_string(type),       "--team",   std::string(team)};
    const std::string log = "Logs/drill-" + std::string(team) + "-" + std::to_string(number) + ".out";
    const pid_t pid = children.start(DRILL_AGENT_EXECUTABLE, arguments, directory, log);
    if (pid < 0)
        throw DrillError("cannot start the agent");
    return pid;
}

void Session::open(std::optional<Pose> beam, int uniformNumber) {
    ownNumber = uniformNumber;
    std::string error;
    if (!link.connect(settings.host, settings.monitorPort, error))
        throw DrillError("cannot connect to the monitor port: " + error);
    // Beams work only before kick-off.
    send(trainer::playMode("BeforeKickOff"));
    if (settings.side == SIDE_RIGHT) {
        if (settings.sync)
            throw DrillError("a sparring player cannot keep the server's sync");
        startAgent(sparringTeam, sparringNumber, sparringType);
        awaitRobot(sparringNumber, sparringJoinSeconds);
    }
    join(beam, uniformNumber, settings.agentPort);
}

void Session::join(std::optional<Pose> beam, int uniformNumber, int playerPort) {
    ownNumber = uniformNumber;
    DrillPlayer::Settings player;
    player.host = settings.host;
    player.port = playerPort;
    player.number = ownNumber;
    player.sync = settings.sync;
    own = std::make_unique<DrillPlayer>(player);
    if (!beam) {
        const ConfigValue& place = config["Formation"]["Beam"]["p" + std::to_string(ownNumber)];
        beam = Pose{place[0].asFloat(), place[1].asFloat(), place[2].asFloat()};
    }
    beamPose = *beam;
    if (!own->join(beamPose))
        throw DrillError("cannot connect the player");
    if (own->side() != SIDE_LEFT && own->side() != SIDE_RIGHT)
        throw DrillError("the server named no side for the player: it refused the init (its log says why)");
    if (own->side() != settings.side)
        throw DrillError("the server put the player on the other side (a server keeps a team's side from an "
                         "earlier run: start a fresh one)");
    for (int i = 0; i < joinCycles && !truth.torso(settings.side, ownNumber); ++i)
        step();
    if (!truth.torso(settings.side, ownNumber))
        throw DrillError("the player did not appear in the scene");
}

void Session::openWatching() {
    std::string error;
    if (!link.connect(settings.host, settings.monitorPort, error))
        throw DrillError("cannot connect to the monitor port: " + error);
    config.addFiles();
    send(trainer::playMode("BeforeKickOff"));
}

void Session::watch(int timeoutMs) {
    checkTime();
    follow(timeoutMs);
}

void Session::step() {
    step([](OurPlayer&) {});
}

void Session::run(int cycles) {
    for (int i = 0; i < cycles; ++i)
        step();
}

void Session::wake() {
    step([](OurPlayer& agent) { agent.rotateHead(1, wakeSpeed); });
    run(settleCycles);
}

void Session::send(std::string_view command) {
    if (!link.send(command))
        throw DrillError("the server closed the monitor link");
}

void Session::place(const Pose& pose) {
    const Pose field = settings.side == SIDE_RIGHT ? mirrored(pose) : pose;
    const std::string move =
        trainer::moveAgent(settings.side, ownNumber, field.x, field.y, placeHeight, field.heading);
    send(move);
    for (int i = 1;; ++i) {
        step();
        const TorsoPose now = torso();
        if (std::hypot(now.x - field.x, now.y - field.y) < placedWithin)
            break;
        if (i == moveCycles)
            throw DrillError("the trainer's move did not show in the scene");
        if (i % moveResendCycles == 0)
            send(move);
    }
    wake();
}

TorsoPose Session::torso() const {
    const std::optional<TorsoPose> pose = truth.torso(settings.side, ownNumber);
    if (!pose)
        throw DrillError("the scene no longer shows the player");
    return *pose;
}

Pose Session::truePose() const {
    const TorsoPose t = torso();
    const Pose field{t.x, t.y, t.heading};
    return settings.side == SIDE_RIGHT ? mirrored(field) : field;
}

}  // namespace drill
