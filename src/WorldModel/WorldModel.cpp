#include "WorldModel/WorldModel.h"

WorldModel::WorldModel() {
    for (int side = 0; side < 2; ++side) {
        const std::string prefix = side == 0 ? "l" : "r";
        for (int i = 0; i < 4; ++i)
            hand[side][i] = Joint(prefix + "ae" + std::to_string(i + 1), 0.0f);
        for (int i = 0; i < 7; ++i)
            leg[side][i] = Joint(prefix + "le" + std::to_string(i + 1), 0.0f);
    }
    head[0] = Joint("he1", 0.0f);
    head[1] = Joint("he2", 0.0f);
}

bool WorldModel::update(const std::string&) { return true; }

Joint* WorldModel::getHandJoint(int jointNum, int jointSide) { return &hand[jointSide][jointNum - 1]; }

Joint* WorldModel::getLegJoint(int jointNum, int jointSide) { return &leg[jointSide][jointNum - 1]; }

Joint* WorldModel::getHeadJoint(int jointNum) { return &head[jointNum - 1]; }
