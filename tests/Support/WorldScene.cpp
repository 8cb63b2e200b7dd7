/*
 * Registers configuration before building a world model, and takes a heading from its gyro matrix.
 */
#include "Support/WorldScene.h"

#include <cmath>

#include "Support/AgentConfig.h"
#include "Utilities/Config.h"

std::unique_ptr<WorldModel> makeWorldModel() {
    setAgentConfig();
    config.add("WorldModel", SOURCE_DIR "/Configs/WorldModel.conf");
    return std::make_unique<WorldModel>();
}

double headingOf(const WorldModel& wm) {
    const Matrix<4, 4>& gyro = wm.mySelf->getGyroRotation();
    // Angle of the matrix's first column: (0, 1) gives 90.
    return std::atan2(gyro.get(1, 0), gyro.get(0, 0)) * 180.0 / 3.14159265358979323846;
}
