#include "Agent/OurPlayer.h"

#include "Agent/GameConfig.h"
#include "Agent/StartValues.h"
#include "Decision/Decision.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "Utilities/StopSignal.h"

#include <iostream>

namespace {

constexpr int startBeams = 10;

}  // namespace

OurPlayer::OurPlayer(int argc, const char* const* argv) : de(std::make_unique<Decision>()) {
    rsgCheck = false;
    initCheck = false;
    config.addFiles();
    applyCommandLine(argc, argv);
    // Checked before anything uses them: the number names the log file, the team name goes into
    // the init message, the robot type into the scene message, the port is connected to.
    const int uniformNumber = readUniformNumber();
    readTeamName();
    readRobotType();
    readPlayerPort();
    // Every other value a game can read, so that none is found missing once the player plays.
    checkGameConfig();
    WM = std::make_unique<WorldModel>();
    logger.add("Agent", uniformNumber, &WM->getTimer());
    bControl.setWorldModel(WM.get());
    bControl.bindJoints(*WM);
}

OurPlayer::~OurPlayer() = default;

RunEnd OurPlayer::run() {
    if (stopRequested())
        return RunEnd::stopped;
    if (!initConnection())
        return RunEnd::noConnection;
    if (!rsgCheck)
        sendRsg();
    const auto initSent = std::chrono::steady_clock::now();
    if (!initCheck)
        sendInit();
    // beamCounter ends at startBeams + 1
    while (beamCounter++ < startBeams)
        sendBeam();
    bool taken = false;  // the server has named our number and side
    // Each message is read where it was received: it stays in the link's buffer until the next.
    std::string_view message;
    while (connection->getMessage(message)) {
        thinkTimer.start();
        WM->update(message);
        if (!taken) {
            taken = WM->isInit && (WM->ourSide == SIDE_LEFT || WM->ourSide == SIDE_RIGHT);
            if (!taken && std::chrono::steady_clock::now() - initSent > initAnswerLimit) {
                std::cerr << "init refused: the server named no uniform number and side within "
                          << std::chrono::duration<double>(initAnswerLimit).count() << " s (uniform number "
                          << readUniformNumber() << ", team " << readTeamName() << "); its log says why\n";
                return RunEnd::initRefused;
            }
        }
        bControl.adjustJoints();
        de->decision();
        bControl.makeCommand(*command);
        command->setFinal();
        thinkTimer.stop();
        connection->sendMessage(command->getFinal());
        command->clear();
    }
    logger["Agent"] << "think cycle: " << thinkTimer.cycles() << " cycles, mean "
                    << thinkTimer.meanMicroseconds() << " us, longest " << thinkTimer.longestMicroseconds()
                    << " us" << std::endl;
    if (connection->frameBroken())
        return RunEnd::brokenFrame;
    return stopRequested() ? RunEnd::stopped : RunEnd::serverClosed;
}
