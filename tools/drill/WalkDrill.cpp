#include "drill/Drills.h"
#include "drill/WalkRun.h"

#include <array>
#include <cmath>
#include <iostream>
#include <string>

namespace drill {

namespace {

// The speeds the callers walk at: dribbling at 0.3, going somewhere at 1.0 and at 0.3, each with
// a tolerance the callers give with it.
struct Condition {
    std::string_view name;
    WalkOrder order;
};
constexpr std::array<Condition, 3> conditions = {{
    {"dribble03", {1, 0.3f, 3.0}},
    {"walk10", {0, 1.0f, 10.0}},
    {"walk03", {0, 0.3f, 5.0}},
}};

constexpr int walkRuns = 5;
constexpr float walkStartX = -10.0f;   // m, facing +x; the target is the centre
constexpr double arrivedWithin = 0.5;  // m, true distance to the target once it stands
constexpr WalkEnd walkEnd{0.3, 90.0, false, 1.0};

struct Targets {
    std::string_view name;
    float angle;  // degrees off the heading, to the left
};
constexpr std::array<Targets, 3> turns = {{{"t45", 45.0f}, {"t90", 90.0f}, {"t180", 180.0f}}};
constexpr int walkToRuns = 3;
constexpr float walkToStartX = -5.0f;
constexpr float walkToDistance = 3.0f;  // m
constexpr WalkOrder walkToOrder{0, 1.0f, 10.0};
constexpr WalkEnd walkToEnd{0.3, 60.0, false, 1.0};

std::string key(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + "_" + std::string(name);
}

// One line per run on standard error, to tell the runs apart.
void report(std::string_view name, int run, const WalkRecord& r) {
    std::cerr << name << " run " << run + 1 << ": " << outcome(r) << " after " << r.seconds << " s, "
              << r.progress << " m along, " << r.sidewaysWorst << " m sideways at most, " << r.steps
              << " steps, steady " << r.steadySpeed << " m/s, " << r.finalDistance
              << " m off the target at the end\n";
}

}  // namespace

// From standing at (-10, 0) facing +x the walk goes to the centre and stops, five runs at each of
// the callers' speeds. Limit: no fall, and every run stands within 0.5 m of the centre.
bool walkDrill(Session& session, Figures& figures) {
    session.open();
    bool held = true;
    for (const Condition& c : conditions) {
        int falls = 0, stopFalls = 0, arrived = 0, unsettled = 0;
        double seconds = 0, speed = 0, stepsPerSecond = 0, sideways = 0, worstFinal = 0;
        Samples belief;
        for (int run = 0; run < walkRuns; ++run) {
            standAt(session, walkStartX, 0.0f);
            const WalkRecord r = walkTowards(session, c.order, 0.0f, 0.0f, walkEnd, &belief);
            report(c.name, run, r);
            falls += r.fell ? 1 : 0;
            stopFalls += r.fellStopping ? 1 : 0;
            arrived += !r.fell && r.stopped && r.finalDistance <= arrivedWithin ? 1 : 0;
            unsettled += r.stopped && !r.fell && !r.settled ? 1 : 0;
            seconds += r.seconds / walkRuns;
            speed += r.steadySpeed / walkRuns;
            stepsPerSecond += (r.seconds > 0 ? r.steps / r.seconds : 0) / walkRuns;
            sideways = std::max(sideways, r.sidewaysWorst);
            worstFinal = std::max(worstFinal, r.finalDistance);
        }
        figures.add(key(c.name, "falls"), falls);
        figures.add(key(c.name, "stop_falls"), stopFalls);
        figures.add(key(c.name, "arrived"), arrived);
        figures.add(key(c.name, "unsettled"), unsettled);
        figures.add(key(c.name, "time_s"), seconds);
        figures.add(key(c.name, "speed_ms"), speed);
        figures.add(key(c.name, "sideways_m"), sideways);
        figures.add(key(c.name, "steps_per_s"), stepsPerSecond);
        figures.add(key(c.name, "final_err_worst_m"), worstFinal);
        figures.add(key(c.name, "belief_err_median_m"), belief.median());
        figures.add(key(c.name, "belief_err_worst_m"), belief.worst());
        held = held && falls == 0 && arrived == walkRuns;
    }
    return held;
}

// From standing at (-5, 0) facing +x the walk goes to a point 3 m away at 45, 90 and 180 degrees
// to the left, three runs each. Limit: no fall, and every run stands within 0.5 m of its target.
bool walkToDrill(Session& session, Figures& figures) {
    session.open();
    bool held = true;
    for (const Targets& t : turns) {
        const float radians = t.angle * static_cast<float>(M_PI) / 180.0f;
        const float x = walkToStartX + walkToDistance * std::cos(radians);
        const float y = walkToDistance * std::sin(radians);
        int falls = 0, stopFalls = 0, arrived = 0;
        double seconds = 0, pathRatio = 0, worstFinal = 0;
        for (int run = 0; run < walkToRuns; ++run) {
            standAt(session, walkToStartX, 0.0f);
            const WalkRecord r = walkTowards(session, walkToOrder, x, y, walkToEnd);
            report(t.name, run, r);
            falls += r.fell ? 1 : 0;
            stopFalls += r.fellStopping ? 1 : 0;
            arrived += !r.fell && r.stopped && r.finalDistance <= arrivedWithin ? 1 : 0;
            seconds += r.seconds / walkToRuns;
            pathRatio += r.pathLength / walkToDistance / walkToRuns;
            worstFinal = std::max(worstFinal, r.finalDistance);
        }
        figures.add(key(t.name, "falls"), falls);
        figures.add(key(t.name, "stop_falls"), stopFalls);
        figures.add(key(t.name, "arrived"), arrived);
        figures.add(key(t.name, "time_s"), seconds);
        figures.add(key(t.name, "path_ratio"), pathRatio);
        figures.add(key(t.name, "final_err_worst_m"), worstFinal);
        held = held && falls == 0 && arrived == walkToRuns;
    }
    return held;
}

}  // namespace drill
