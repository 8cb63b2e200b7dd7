#include "drill/Drills.h"
#include "drill/WalkProfile.h"
#include "drill/WalkRun.h"
#include "drill/WalkTrial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace drill {

namespace {

constexpr float startX = -10.0f;       // m, facing +x
constexpr double stopRadius = 0.3;     // m
constexpr double arrivedWithin = 0.5;  // m, true distance to the target once it stands
constexpr double walkSeconds = 45.0;   // s of walking before a walk counts as not arrived

// One kind of walk: the command, where the target lies from the start and whether it jumps on
// the way, and how the walk ends. In sync mode the scene shows the true pose only every
// thirty-odd cycles, up to a second and more late: the player steers and stops on its own belief,
// as in a game.
struct WalkKind {
    std::string_view name;
    WalkOrder order;
    double distance;  // m from the start
    double bearing;   // degrees to the left of the start heading
    TargetJump jump;
    double slowWithin;  // m
    bool believeTruth;
    double maxSeconds = walkSeconds;  // of walking before the walk counts as not arrived
};

// The walks that matter in a game: full speed 10 m, dribbling 10 m, the slow walk of the last
// metres 2 m (slow all the way), turns to 90 and 180 degrees from standing (the walkto drill's
// start), a dribbler's side step (the target jumps 90 degrees to the left after 2 m; a walk that
// circles its target instead of reaching it ends after 30 s).
constexpr std::array<WalkKind, 6> kinds = {{
    {"full", {0, 1.0f, 10.0}, 10.0, 0.0, {}, 1.0, false},
    {"dribbling", {1, 0.3f, 3.0}, 10.0, 0.0, {}, 1.0, false},
    {"slow", {0, 0.3f, 5.0}, 2.0, 0.0, {}, 0.0, false},
    {"turn90", {0, 1.0f, 10.0}, 3.0, 90.0, {}, 1.0, false},
    {"turn180", {0, 1.0f, 10.0}, 3.0, 180.0, {}, 1.0, false},
    {"sidestep", {1, 0.3f, 10.0}, 10.0, 0.0, {2.0, 2.0}, 1.0, false, 30.0},
}};

// The kind the WALKFALLS_* variables describe.
WalkKind kindFromEnvironment() {
    WalkKind k{"", {}, 0.0, 0.0, {}, 0.0, true};
    k.order = WalkOrder{environmentNumber("WALKFALLS_MODE", 0),
                        static_cast<float>(environmentNumber("WALKFALLS_SPEED_PCT", 100)) / 100.0f,
                        static_cast<double>(environmentNumber("WALKFALLS_ERROR", 10))};
    k.distance = environmentNumber("WALKFALLS_DISTANCE_CM", 1000) / 100.0;
    k.bearing = environmentNumber("WALKFALLS_ANGLE", 0);
    k.jump.afterMetres = environmentNumber("WALKFALLS_JUMP_CM", 0) / 100.0;
    k.slowWithin = environmentNumber("WALKFALLS_SLOW_CM", 100) / 100.0;
    k.believeTruth = environmentNumber("WALKFALLS_TRUTH", 0) != 0;
    return k;
}

std::string key(std::string_view prefix, std::string_view name) {
    return prefix.empty() ? std::string(name) : std::string(prefix) + "_" + std::string(name);
}

// Walks one kind runs times, one line per walk on standard error; its figures carry the kind's
// name as their prefix. Each fall counts down fallsLeft; at 0 the kind ends, with the walks so far.
void walkKind(Session& session, Figures& figures, const WalkKind& k, int runs, int& fallsLeft) {
    const double bearing = k.bearing * M_PI / 180.0;
    const auto targetX = static_cast<float>(startX + k.distance * std::cos(bearing));
    const auto targetY = static_cast<float>(k.distance * std::sin(bearing));
    int falls = 0, slowFalls = 0, stopFalls = 0, unsettled = 0, arrived = 0;
    double speedSum = 0.0, sideways = 0.0, arrivedSeconds = 0.0;
    int walked = 0;
    for (; walked < runs && fallsLeft > 0; ++walked) {
        const int run = walked;
        standAt(session, startX, 0.0f);
        const WalkRecord r =
            walkTowards(session, k.order, targetX, targetY,
                        WalkEnd{stopRadius, k.maxSeconds, k.believeTruth, k.slowWithin}, nullptr, k.jump);
        std::cerr << key(k.name, "run ") << run + 1 << ": " << outcome(r) << " after " << r.seconds << " s, "
                  << r.progress << " m along, steady " << r.steadySpeed << " m/s, " << r.sidewaysWorst
                  << " m sideways, " << r.finalDistance << " m off the target, ramp " << r.ramp << "\n";
        const bool there = !r.fell && r.stopped && r.finalDistance <= arrivedWithin;
        falls += r.fell ? 1 : 0;
        fallsLeft -= r.fell ? 1 : 0;
        stopFalls += r.fellStopping ? 1 : 0;
        slowFalls += r.fellSlowing ? 1 : 0;
        unsettled += r.stopped && !r.fell && !r.settled ? 1 : 0;
        arrived += there ? 1 : 0;
        arrivedSeconds += there ? r.seconds : 0.0;
        speedSum += r.steadySpeed;
        sideways = std::max(sideways, r.sidewaysWorst);
    }
    const double speed = walked > 0 ? speedSum / walked : 0.0;
    figures.add(key(k.name, "runs"), walked);
    figures.add(key(k.name, "falls"), falls);
    figures.add(key(k.name, "slow_falls"), slowFalls);
    figures.add(key(k.name, "stop_falls"), stopFalls);
    figures.add(key(k.name, "unsettled"), unsettled);
    figures.add(key(k.name, "arrived"), arrived);
    figures.add(key(k.name, "speed_ms"), speed);
    figures.add(key(k.name, "time_s"), arrived > 0 ? arrivedSeconds / arrived : 0.0);
    figures.add(key(k.name, "sideways_m"), sideways);
}

// Through the action arbiter as the walk planner walks: at 1.0 with tolerance 20 degrees until
// the player believes itself within 0.5 m, then the arbiter ends the walk at full speed and takes
// the stance. A walk counts as arrived when it did not fall and stands within 1 m of the centre.
void walkThroughArbiter(Session& session, Figures& figures, std::string_view prefix, int runs) {
    constexpr double arrivalDistance = 10.0 - 0.5;  // m walked to the planner's arrival
    int falls = 0, arrived = 0, unsettled = 0;
    double speed = 0.0;
    for (int run = 0; run < runs; ++run) {
        const TrialResult r =
            runWalkTrial(session, {SteeringWalk::forward, Pose{startX, 0.0f, 0.0f}, 0.0f, 0.0f});
        falls += r.fell ? 1 : 0;
        unsettled += !r.fell && !r.settled ? 1 : 0;
        arrived += r.arrived && !r.fell && r.errorM <= 1.0 ? 1 : 0;
        speed += (r.arrived ? arrivalDistance / r.seconds : 0.0) / runs;
    }
    figures.add(key(prefix, "runs"), runs);
    figures.add(key(prefix, "falls"), falls);
    figures.add(key(prefix, "unsettled"), unsettled);
    figures.add(key(prefix, "arrived"), arrived);
    figures.add(key(prefix, "speed_ms"), speed);
}

}  // namespace

// Many walks of one profile (the shipped file, or the eleven numbers of WALKSEARCH_START): how
// often it falls, and where, from standing at (-10, 0) facing +x. WALKFALLS_SET names kinds of the
// table above with their walks, as "full:20 turn180:8" ("stopping" for the walks through the
// arbiter), and the figures of each carry its name; after WALKFALLS_GIVE_UP falls (0: never) the
// set ends there, with gave_up=1. Without it one kind is walked
// WALKFALLS_RUNS (20) times: through the arbiter with WALKFALLS_ARBITER=1, otherwise in mode
// WALKFALLS_MODE (0) at WALKFALLS_SPEED_PCT (100) percent with tolerance WALKFALLS_ERROR (10)
// degrees to a point WALKFALLS_DISTANCE_CM (1000) centimetres away, WALKFALLS_ANGLE (0) degrees
// to the left, its target jumping 2 m to the left after WALKFALLS_JUMP_CM (0: never) centimetres,
// slowed to 0.3 within WALKFALLS_SLOW_CM (100) centimetres, the player believing the (late) true
// pose with WALKFALLS_TRUTH=1. No limit: it always holds.
bool walkFallsDrill(Session& session, Figures& figures) {
    session.open();
    applyWalkProfile(walkProfileStart());
    const int giveUp = environmentNumber("WALKFALLS_GIVE_UP", 0);
    int fallsLeft = giveUp > 0 ? giveUp : std::numeric_limits<int>::max();
    if (const char* set = std::getenv("WALKFALLS_SET")) {
        std::istringstream in(set);
        for (std::string item; fallsLeft > 0 && in >> item;) {
            const std::size_t colon = item.find(':');
            const std::string name = item.substr(0, colon);
            const int runs = colon == std::string::npos ? 1 : std::atoi(item.c_str() + colon + 1);
            if (name == "stopping") {
                walkThroughArbiter(session, figures, name, runs);
                continue;
            }
            const auto k =
                std::find_if(kinds.begin(), kinds.end(), [&](const WalkKind& w) { return w.name == name; });
            if (k == kinds.end())
                throw DrillError("WALKFALLS_SET names no walk " + name);
            walkKind(session, figures, *k, runs, fallsLeft);
        }
        figures.add("gave_up", fallsLeft > 0 ? 0 : 1);
        return true;
    }
    const int runs = environmentNumber("WALKFALLS_RUNS", 20);
    if (environmentNumber("WALKFALLS_ARBITER", 0) != 0)
        walkThroughArbiter(session, figures, "", runs);
    else
        walkKind(session, figures, kindFromEnvironment(), runs, fallsLeft);
    return true;
}

}  // namespace drill
