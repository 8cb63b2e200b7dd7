// libFuzzer target: any bytes as a server message. The sanitizers catch reads and writes out of
// bounds; the checks below catch a reading that leaves the model with a value that is not a
// finite number or an index outside its table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

std::unique_ptr<WorldModel> makeModel() {
    config.add("Agent");
    config["Agent"].addGroup("Public");
    config["Agent"].addGroup("AgentPost");
    config["Agent"]["Public"].add("UniformNumber", "9");
    config["Agent"]["Public"].add("TeamName", "Probe");
    config["Agent"]["AgentPost"].add("P", "3 2 2 2 1 1 1 0 0 0 0");
    auto model = std::make_unique<WorldModel>();
    // Known side and number, so that seen players are filed as in a game.
    model->parse("(GS (unum 9) (team left) (t 1.00) (pm PlayOn))");
    return model;
}

void require(bool sound) {
    if (!sound)
        std::abort();
}

bool finite(const Vector& v) {
    return std::isfinite(v.getX()) && std::isfinite(v.getY()) && std::isfinite(v.getZ());
}

void checkSound(const WorldModel& m) {
    require(std::isfinite(m.gameTime));
    require(m.playMode >= PM_BEFORE_KICK_OFF && m.playMode <= PM_ILLEGAL);
    require(m.ourSide >= SIDE_LEFT && m.ourSide <= SIDE_ILLEGAL);
    require(m.s == 0 || m.s == 1);
    for (const Flag& f : m.flag)
        require(finite(f.getCameraPosition()) && std::isfinite(f.getLastTimeSeen()));
    for (const FieldLine& l : m.fieldLine)
        require(finite(l.getFirstPoint().getCameraPosition()) &&
                finite(l.getSecondPoint().getCameraPosition()));
    require(finite(m.ball->getCameraPosition()) && finite(m.ball->getVelocity()));
    for (const auto& row : m.player) {
        for (const Player& p : row) {
            require(finite(p.getCameraPosition()) && finite(p.headPosition) && finite(p.leftFootPosition) &&
                    finite(p.rightFootPosition) && finite(p.leftLowerArmPosition) &&
                    finite(p.rightLowerArmPosition));
        }
    }
    const Self& self = *m.mySelf;
    for (const auto& side : self.handJoints)
        for (const Joint& j : side)
            require(std::isfinite(j.getAngle()));
    for (const auto& side : self.legJoints)
        for (const Joint& j : side)
            require(std::isfinite(j.getAngle()));
    for (const Joint& j : self.headJoints)
        require(std::isfinite(j.getAngle()));
    for (const FRP* f : {&self.leftFRP, &self.rightFRP, &self.leftToeFRP, &self.rightToeFRP})
        require(finite(f->center) && finite(f->force));
    require(finite(self.gyrVector) && finite(self.accellerator) && finite(self.serverMypos));
    require(m.fastestTeammateUnum == -1 || (m.fastestTeammateUnum >= 1 && m.fastestTeammateUnum <= 11));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<WorldModel> model = makeModel();
    model->parse(std::string_view(reinterpret_cast<const char*>(data), size));
    checkSound(*model);
    return 0;
}
