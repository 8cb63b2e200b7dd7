/*
 * Measures how steadily the player stands for 3000 cycles and how far its belief strays from the
 * ground truth meanwhile. After every stance cycle the torso is read from the scene, and the
 * extremes are carried along while the errors gather as samples. The session has to be opened
 * before anything else, since opening it creates the player and waits for its torso to show.
 */
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include <algorithm>

namespace drill {

namespace {

constexpr int standCycles = 3000;  // 60 s

}  // namespace

// Beams to the formation place, wakes in PlayOn (the belief is no longer reset to the beam's
// heading) and holds the plain stance. Limit: no fall.
bool standDrill(Session& session, Figures& figures) {
    session.open();
    session.send(trainer::playMode("PlayOn"));
    session.wake();
    bool fell = false;
    float lowest = session.torso().z;
    float leastUpright = session.torso().upright;
    Samples position;
    Samples heading;
    for (int i = 0; i < standCycles; ++i) {
        session.step([](OurPlayer& agent) { holdStance(agent); });
        const TorsoPose torso = session.torso();
        fell = fell || fallen(torso);
        lowest = std::min(lowest, torso.z);
        leastUpright = std::min(leastUpright, torso.upright);
        // The belief is compared only in cycles with a vision, so the visions figure is also the
        // number of samples behind the medians.
        if (session.player().sawVision()) {
            const Pose truth = session.truePose();
            position.add(positionError(session.player().belief(), truth));
            heading.add(headingError(session.player().belief(), truth));
        }
    }
    figures.add("fell", fell ? 1 : 0);
    figures.add("torso_z_min_m", static_cast<double>(lowest));
    figures.add("upright_min", static_cast<double>(leastUpright));
    // Taken after the hold, so it includes any drift since the beam.
    figures.add("beam_offset_m", positionError(session.beamTarget(), session.truePose()));
    figures.add("pos_err_median_m", position.median());
    figures.add("pos_err_worst_m", position.worst());
    figures.add("heading_err_median_deg", heading.median());
    figures.add("heading_err_worst_deg", heading.worst());
    figures.add("visions", static_cast<int>(position.size()));
    return !fell;
}

}  // namespace drill
