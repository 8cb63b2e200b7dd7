/*
 * Feeds a new world model extreme or degenerate server messages and checks that no infinity or NaN
 * reaches the agent's pose, the ball or the players. Each table row supplies raw sensor and vision
 * text, which is spliced behind a clock header and sent for three cycles. The model is read only
 * after the last cycle, so what one cycle leaves behind has also been input to the next.
 */
#include <cmath>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "Support/WorldScene.h"

namespace {

bool isFinite(const Vector& v) {
    return std::isfinite(v.getX()) && std::isfinite(v.getY()) && std::isfinite(v.getZ());
}

// A single NaN or infinite element among the sixteen is enough to fail the matrix.
bool isFinite(const Matrix<4, 4>& m) {
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            if (!std::isfinite(m.get(i, j)))
                return false;
    return true;
}

// Whatever a server sends, the agent's position, its orientation and the
// positions of what it saw stay finite numbers.
TEST(HostileVision, LeavesEveryPositionFinite) {
    struct Row {
        const char* name;
        // Placed between the (GS ...) and (See ...) expressions; empty where the vision alone is
        // extreme.
        const char* sensors;
        const char* vision;
    };
    // 3e38 still fits a float, whose limit is about 3.4e38, but doubling or squaring it overflows:
    // line ends 3e38 away in opposite directions lie 6e38 apart.
    const Row rows[] = {
        {"huge distances", "", "(See (F1L (pol 3e38 10 0)) (F1R (pol 3e38 -10 0)) (B (pol 3e38 0 0)))"},
        {"everything at the camera", "",
         "(See (F1L (pol 0 0 0)) (F1R (pol 0 0 0)) (F2L (pol 0 0 0)) (B (pol 0 0 0)))"},
        {"all flags at one place", "",
         "(See (F1L (pol 5 10 0)) (F1R (pol 5 10 0)) (F2L (pol 5 10 0)) (F2R (pol 5 10 0)) (G1L (pol 5 10 "
         "0)) "
         "(G2L (pol 5 10 0)) (G1R (pol 5 10 0)) (G2R (pol 5 10 0)) (B (pol 1 0 0)))"},
        {"two flags at one place and a line", "",
         "(See (F1R (pol 18 30 0)) (F2R (pol 18 30 0)) (L (pol 3 -20 -10) (pol 5 20 -5)) (B (pol 1 0 0)))"},
        {"one flag and a line with both ends at the camera", "",
         "(See (F1R (pol 18 30 0)) (L (pol 0 0 0) (pol 0 0 0)) (B (pol 1 0 0)))"},
        {"one flag and lines beyond any float", "",
         "(See (F1R (pol 18 30 0)) (L (pol 3e38 0 0) (pol 3e38 180 0)) (L (pol 3e38 0 0) (pol 3e38 90 0)) (B "
         "(pol 1 0 0)))"},
        {"huge gyroscope rates", "(GYR (n torso) (rt 3e38 -3e38 3e38))",
         "(See (F1R (pol 18 30 0)) (F2R (pol 18 -30 0)) (B (pol 1 0 0)))"},
        {"huge head angles", "(HJ (n hj1) (ax 3e38))(HJ (n hj2) (ax -3e38))",
         "(See (F1R (pol 18 30 0)) (F2R (pol 18 -30 0)) (B (pol 1 0 0)))"},
        {"a player far away", "",
         "(See (F1R (pol 18 30 0)) (P (team Other) (id 3) (head (pol 3e38 5 5)) (lfoot (pol 3e38 1 1))))"},
        // The one flag pulls the agent far out; what lies as far the other way is then beyond any float.
        {"one far flag, the ball and a player far the other way", "",
         "(See (F1L (pol 3e38 0 0)) (B (pol 3e38 180 0)) (P (team Other) (id 3) (head (pol 3e38 180 0))))"},
    };
    for (const Row& r : rows) {
        auto wm = makeWorldModel();
        // Number and team are announced once, before any vision, because the flags have no field
        // positions until the side is known.
        wm->update("(GS (unum 9) (team left) (t 1.00) (pm PlayOn))");
        for (int cycle = 0; cycle < 3; ++cycle) {
            // The clock advances 20 ms per message: 1.02, 1.04, 1.06.
            const std::string time = std::to_string(1.02 + 0.02 * cycle);
            wm->update("(GS (t " + time + ") (pm PlayOn))" + r.sensors + r.vision);
        }
        EXPECT_TRUE(isFinite(wm->getAgentPosition())) << r.name;
        EXPECT_TRUE(isFinite(wm->mySelf->getGyroRotation())) << r.name;
        EXPECT_TRUE(isFinite(wm->ball->getRelativePosition())) << r.name;
        EXPECT_TRUE(isFinite(wm->ball->getGlobalPosition())) << r.name;
        EXPECT_TRUE(isFinite(wm->ball->getVelocity())) << r.name;
        // Covers every slot, so players that were not in the message must hold finite positions
        // too.
        for (const auto& row : wm->player)
            for (const Player& p : row) {
                EXPECT_TRUE(isFinite(p.getGlobalPosition())) << r.name;
                EXPECT_TRUE(isFinite(p.headPosition)) << r.name;
            }
    }
}

}  // namespace
