// libFuzzer target: any bytes as one server message of a game in progress,
// through the whole update (parsing, orientation, flags, localisation, frame
// changes). The model lives on from input to input as it does in a game. The
// sanitizers catch reads and writes out of bounds; the checks below catch an
// update that leaves the agent's position, its orientation or a seen position
// with a value that is not a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

// The landmarks of the real field, as a team on the left sees them (m).
const std::pair<const char*, const char*> kLandmarks[] = {
    {"f100", "-15 10 0"},     {"f101", "-15 -10 0"},     {"f110", "15 10 0"},     {"f111", "15 -10 0"},
    {"f000", "-15 1.05 0.8"}, {"f001", "-15 -1.05 0.8"}, {"f010", "15 1.05 0.8"}, {"f011", "15 -1.05 0.8"},
};

std::unique_ptr<WorldModel> makeModel() {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"].addGroup("AgentPost");
    config["Agent"]["Public"].add("UniformNumber", "9");
    config["Agent"]["Public"].add("TeamName", "Probe");
    config["Agent"]["AgentPost"].add("P", "3 2 2 2 1 1 1 0 0 0 0");
    config.add("WorldModel");
    config["WorldModel"].addGroup("FlagPosition");
    for (const auto& [key, value] : kLandmarks)
        config["WorldModel"]["FlagPosition"].add(key, value);
    auto model = std::make_unique<WorldModel>();
    // Known side and number, so that the flags are placed and seen players are filed.
    model->update("(GS (unum 9) (team left) (t 1.00) (pm PlayOn))");
    return model;
}

void require(bool sound) {
    if (!sound)
        std::abort();
}

bool finite(const Vector& v) {
    return std::isfinite(v.getX()) && std::isfinite(v.getY()) && std::isfinite(v.getZ());
}

bool finite(const Matrix<4, 4>& m) {
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            if (!std::isfinite(m.get(i, j)))
                return false;
    return true;
}

void checkSound(const WorldModel& m) {
    const Self& self = *m.mySelf;
    require(finite(self.getGlobalPosition()) && finite(self.getGyrAngle()));
    require(finite(self.getGyroRotation()) && finite(self.getBodyRotation()) &&
            finite(self.getNeckRotation()));
    require(m.isValidPosition >= 0 && m.flagCounted >= 0 && m.flagCounted <= WorldModel::flagCount);
    for (const Flag& f : m.flag)
        require(finite(f.getBodyPosition()) && finite(f.getRelativePosition()));
    require(finite(m.ball->getRelativePosition()) && finite(m.ball->getGlobalPosition()));
    for (const auto& row : m.player) {
        for (const Player& p : row) {
            require(finite(p.getRelativePosition()) && finite(p.getGlobalPosition()) &&
                    finite(p.headPosition) && finite(p.leftFootPosition) && finite(p.rightFootPosition) &&
                    finite(p.leftLowerArmPosition) && finite(p.rightLowerArmPosition));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<WorldModel> model = makeModel();
    model->update(std::string(reinterpret_cast<const char*>(data), size));
    checkSound(*model);
    return 0;
}
