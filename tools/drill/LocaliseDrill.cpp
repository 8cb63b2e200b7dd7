#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/Trainer.h"

#include <array>
#include <string>

namespace drill {

namespace {

// In the player's own team's frame: facing +x, -x, left and right, near a corner, near the centre.
// The head does not turn, so each pose keeps two or more landmarks in view: facing a side line
// from 7 m, as at (-3, -3) facing -90 degrees, a robot sees at most one and cannot tell where it
// was moved to.
constexpr std::array<Pose, 6> poses = {{
    {-5.0f, 2.0f, 0.0f},
    {-5.0f, 2.0f, 180.0f},
    {-3.0f, -3.0f, 90.0f},
    {-3.0f, 3.0f, -90.0f},
    {-13.0f, -8.0f, 45.0f},
    {-0.8f, 0.5f, 30.0f},
}};
// Each pose lasts 3 s from the move: the settling, half a second for the belief to follow, then
// two measured seconds.
constexpr int unmeasuredCycles = 25;
constexpr int measuredCycles = 100;
constexpr double positionLimit = 0.25;  // m, median over a pose's measured vision cycles
constexpr double headingLimit = 5.0;    // degrees, likewise

}  // namespace

// The trainer places the standing player at each pose in turn. Limit: at every pose the median
// error of the believed position within 0.25 m and of the heading within 5 degrees, and no fall.
bool localiseDrill(Session& session, Figures& figures) {
    session.open();
    session.send(trainer::playMode("PlayOn"));
    bool held = true;
    bool fell = false;
    Samples allPosition;
    Samples allHeading;
    for (std::size_t p = 0; p < poses.size(); ++p) {
        session.place(poses[p]);
        session.run(unmeasuredCycles);
        Samples position;
        Samples heading;
        for (int i = 0; i < measuredCycles; ++i) {
            session.step();
            fell = fell || fallen(session.torso());
            if (!session.player().sawVision())
                continue;
            const Pose truth = session.truePose();
            const Pose belief = session.player().belief();
            position.add(positionError(belief, truth));
            heading.add(headingError(belief, truth));
            allPosition.add(positionError(belief, truth));
            allHeading.add(headingError(belief, truth));
        }
        const std::string name = "p" + std::to_string(p + 1);
        figures.add(name + "_pos_m", position.median());
        figures.add(name + "_heading_deg", heading.median());
        held = held && position.size() > 0 && position.median() <= positionLimit &&
               heading.median() <= headingLimit;
    }
    figures.add("pos_err_worst_m", allPosition.worst());
    figures.add("heading_err_worst_deg", allHeading.worst());
    figures.add("fell", fell ? 1 : 0);
    return held && !fell;
}

}  // namespace drill
