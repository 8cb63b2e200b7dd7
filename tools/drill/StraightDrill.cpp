#include "drill/Drills.h"
#include "drill/StraightWalk.h"
#include "drill/Trainer.h"

#include <cmath>
#include <string>

namespace drill {

namespace {

constexpr int walkCycles = 500;        // 10 s
constexpr double leastDistance = 0.1;  // m the named way

}  // namespace

// Each straight gait walks 10 s from the stance. Limit: no fall, and each moves the robot the
// way it is named, farther than across it.
bool straightDrill(Session& session, Figures& figures) {
    session.open();
    session.send(trainer::playMode("PlayOn"));
    session.wake();
    bool held = true;
    for (const StraightGait* gait : {&forwardGait(), &backwardGait(), &leftGait(), &rightGait()}) {
        const WalkResult result = walkStraight(session, *gait, walkCycles);
        const std::string key = gait->name;
        figures.add(key + "_fell", result.fell ? 1 : 0);
        figures.add(key + "_m", result.named);
        figures.add(key + "_off_m", result.off);
        figures.add(key + "_dir_deg", result.direction);
        figures.add(key + "_turn_deg", result.turn);
        held = held && !result.fell && result.named > leastDistance && result.named > std::fabs(result.off);
    }
    return held;
}

}  // namespace drill
