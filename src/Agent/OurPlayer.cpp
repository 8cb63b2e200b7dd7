#include "Agent/OurPlayer.h"

#include "Agent/StartValues.h"
#include "Decision/Decision.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"

namespace {

constexpr int startBeams = 10;

}  // namespace

OurPlayer::OurPlayer(int argc, const char* const* argv) : de(std::make_unique<Decision>()) {
    rsgCheck = false;
    initCheck = false;
    config.addFiles();
    if (!config["Agent"].setByArguments(argc, argv))
        throw UsageError();
    // Checked before anything uses them: the number names the log file, the team name goes into
    // the init message.
    const int uniformNumber = readUniformNumber();
    readTeamName();
    WM = std::make_unique<WorldModel>();
    logger.add("Agent", uniformNumber, &WM->getTimer());
    bControl.setWorldModel(WM.get());
    bControl.bindJoints(*WM);
}

OurPlayer::~OurPlayer() = default;

bool OurPlayer::run() {
    if (!initConnection())
        return false;
    if (!rsgCheck)
        sendRsg();
    if (!initCheck)
        sendInit();
    // beamCounter ends at startBeams + 1
    while (beamCounter++ < startBeams)
        sendBeam();
    while (connection->getMessage(msg)) {
        thinkTimer.start();
        WM->update(msg);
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
    return true;
}
