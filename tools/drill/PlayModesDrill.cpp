#include "drill/Drills.h"
#include "drill/Team.h"
#include "drill/Trainer.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace drill {

namespace {

struct Step {
    std::string_view mode;
    bool standStill;  // every player stands in it (player 11 steps at the own kick-off)
};

// The game as the trainer walks it, each mode held for modeCycles: every play mode of the server,
// the set plays of both sides, both goals and the kick-offs after them, and the end of the game.
constexpr std::array<Step, 24> game = {{
    {"BeforeKickOff", true},
    {"KickOff_Left", false},
    {"PlayOn", true},
    {"KickIn_Left", true},
    {"corner_kick_left", true},
    {"goal_kick_left", true},
    {"offside_left", true},
    {"free_kick_left", true},
    {"direct_free_kick_left", true},
    {"pass_left", true},
    {"PlayOn", true},
    {"KickIn_Right", true},
    {"corner_kick_right", true},
    {"goal_kick_right", true},
    {"offside_right", true},
    {"free_kick_right", true},
    {"direct_free_kick_right", true},
    {"pass_right", true},
    {"Goal_Left", true},
    {"KickOff_Right", true},
    {"PlayOn", true},
    {"Goal_Right", true},
    {"KickOff_Left", false},
    {"GameOver", true},
}};
constexpr int modeCycles = 100;  // 2 s
// The drill's player is behind when the game time it last read trails the monitor's by more than
// this: a message answered late, or not at all before the next one.
constexpr double behindSeconds = 0.1;

}  // namespace

// A whole team of ours while the trainer walks the game through every play mode. Limits: the
// server takes every mode, no player ends, none falls in a mode in which it stands still, and the
// drill's player (the same decision in this process) never falls behind the server.
bool playModesDrill(Session& session, Figures& figures) {
    session.open();
    Team team(session);
    team.join();
    int falls = 0;
    int fallsMoving = 0;
    double worstLag = 0;
    int lateCycles = 0;
    std::string fellIn;
    int taken = 0;  // modes the server was seen in
    for (const Step& step : game) {
        session.send(trainer::playMode(step.mode));
        int lyingBefore = team.fallen();
        bool seen = false;
        for (int i = 0; i < modeCycles; ++i) {
            team.step();
            seen = seen || session.field().environment().playModeName() == step.mode;
            const int lying = team.fallen();
            if (lying > lyingBefore) {
                (step.standStill ? falls : fallsMoving) += lying - lyingBefore;
                if (step.standStill)
                    fellIn += (fellIn.empty() ? "" : ",") + std::string(step.mode);
            }
            lyingBefore = lying;
            const double lag = session.field().environment().time() - session.player().model().gameTime;
            worstLag = std::max(worstLag, lag);
            if (lag > behindSeconds)
                ++lateCycles;
        }
        taken += seen ? 1 : 0;
    }
    const int ended = team.ended();
    figures.add("modes", static_cast<int>(game.size()));
    figures.add("modes_taken", taken);
    figures.add("ended", ended);
    figures.add("falls_standing_still", falls);
    figures.add("falls_moving", fallsMoving);
    figures.add("fell_in", fellIn.empty() ? "-" : fellIn);
    figures.add("worst_lag_s", worstLag);
    figures.add("late_cycles", lateCycles);
    return ended == 0 && falls == 0 && lateCycles == 0 && taken == static_cast<int>(game.size());
}

}  // namespace drill
