#include "drill/Drills.h"
#include "drill/Trainer.h"
#include "drill/WalkTrial.h"

#include <array>
#include <string>

namespace drill {

namespace {

// From the middle of the own half, facing the opponents' goal (landmarks ahead in view): 3 m
// straight behind by the backward walk, 3 m to the left and to the right by the sideways walk.
constexpr Pose start{-4.0f, 0.0f, 0.0f};
constexpr float reach = 3.0f;  // m
struct Leg {
    const char* name;
    SteeringWalk walk;
    float dx, dy;  // m from the start
};
constexpr std::array<Leg, 3> legs = {{
    {"back", SteeringWalk::backward, -reach, 0.0f},
    {"left", SteeringWalk::sideways, 0.0f, reach},
    {"right", SteeringWalk::sideways, 0.0f, -reach},
}};
constexpr int runsPerLeg = 2;  // the simulation is noisy

}  // namespace

// Each walk runs twice. Figures per walk: the median time to arrive, the worst arrival error, the
// largest heading change, the falls and the arrivals. Limit: no fall.
bool backsideDrill(Session& session, Figures& figures) {
    session.open(start);
    session.send(trainer::playMode("PlayOn"));
    int falls = 0;
    for (const Leg& leg : legs) {
        Samples seconds;
        Samples error;
        Samples turn;
        int legFalls = 0;
        int arrived = 0;
        for (int run = 0; run < runsPerLeg; ++run) {
            const TrialResult r =
                runWalkTrial(session, {leg.walk, start, start.x + leg.dx, start.y + leg.dy});
            seconds.add(r.seconds);
            error.add(r.errorM);
            turn.add(r.turnDeg);
            legFalls += r.fell ? 1 : 0;
            arrived += r.arrived ? 1 : 0;
        }
        const std::string name = leg.name;
        figures.add(name + "_time_s", seconds.median());
        figures.add(name + "_err_m", error.worst());
        figures.add(name + "_turn_deg", turn.worst());
        figures.add(name + "_falls", legFalls);
        figures.add(name + "_arrived", arrived);
        falls += legFalls;
    }
    figures.add("falls", falls);
    return falls == 0;
}

}  // namespace drill
