/*
 * Builds the agent from a made-up command line and drives its connection by hand. Joining sends
 * the scene, the init message and the beams through exchange, which pairs each send with one
 * received message. After that a cycle is split into answer and receive, so the caller's control
 * can fill the joint commands in between. Every outgoing message passes through send, which
 * finishes the builder's text and empties it for the next one.
 */
#include "drill/DrillPlayer.h"

#include "Agent/StartValues.h"
#include "Decision/ClassWideAgent.h"
#include "Mathematics/Degree.h"
#include "Mathematics/Vector.h"

#include <vector>

namespace drill {

namespace {

constexpr int startBeams = 10;
constexpr std::string_view syncMark = "(syn)";

}  // namespace

DrillPlayer::DrillPlayer(const Settings& settings) : sync(settings.sync) {
    std::vector<std::string> words = {"drill",
                                      "--host",
                                      settings.host,
                                      "--player-port",
                                      std::to_string(settings.port),
                                      "--number",
                                      std::to_string(settings.number)};
    if (!settings.team.empty()) {
        words.push_back("--team");
        words.push_back(settings.team);
    }
    // Pointers are taken only once words is complete, since a later push_back could move the
    // strings.
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    player = std::make_unique<OurPlayer>(static_cast<int>(argv.size()), argv.data());
    // As the entry point does: the class-wide paths to the one agent.
    setClassWideAgent(player.get());
}

// Runs before the player member is destroyed, so the class-wide pointer never outlives the agent.
DrillPlayer::~DrillPlayer() { setClassWideAgent(nullptr); }

void DrillPlayer::send() {
    Command& command = *player->command;
    command.setFinal();
    outgoing.assign(command.getFinal());
    if (sync)
        outgoing += syncMark;
    player->connection->sendMessage(outgoing);
    command.clear();
}

void DrillPlayer::exchange() {
    send();
    player->connection->getMessage(player->msg);
    player->WM->update(player->msg);
}

bool DrillPlayer::join(const Pose& beam) {
    if (!player->initConnection())
        return false;
    player->command->setRSG();
    exchange();
    player->rsgCheck = true;
    player->command->setInitial(readTeamName(), readUniformNumber());
    exchange();
    player->initCheck = true;
    // The counter is the agent's own; counting from 0, the loop sends ten beams and leaves it at
    // 11.
    while (player->beamCounter++ < startBeams) {
        player->command->setBeam(Vector(beam.x, beam.y, beam.heading));
        exchange();
    }
    return true;
}

bool DrillPlayer::receive() {
    if (!player->connection->getMessage(player->msg))
        return false;
    player->WM->update(player->msg);
    return true;
}

void DrillPlayer::answer() {
    player->bControl.makeCommand(*player->command);
    send();
}

Pose DrillPlayer::belief() const {
    const WorldModel& wm = *player->WM;
    const Vector& position = wm.getAgentPosition();
    // The heading is the torso's x axis in the field-aligned frame: the gyroscope orientation's
    // first column.
    const Matrix<4, 4>& gyro = wm.mySelf->getGyroRotation();
    // Facing a quarter turn to the left, the column holds 0 in row 0 and 1 in row 1, which gives
    // 90 degrees.
    const float heading =
        Degree::arcTan2(static_cast<float>(gyro.get(1, 0)), static_cast<float>(gyro.get(0, 0)));
    return {position.getX(), position.getY(), heading};
}

}  // namespace drill
