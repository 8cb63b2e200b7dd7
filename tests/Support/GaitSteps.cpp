#include "Support/GaitSteps.h"

#include <cmath>
#include <utility>

#include "Mathematics/Converter.h"

Vector toward(double angleDeg, double distanceM) {
    const double radians = angleDeg * Converter::kConverterPi / 180;
    return Vector(static_cast<float>(distanceM * std::cos(radians)),
                  static_cast<float>(distanceM * std::sin(radians)), 0.0f);
}

GaitSteps::GaitSteps(SkillBody& b, std::function<bool()> e, std::function<double()> l,
                     std::function<double()> r, std::function<bool()> last, std::function<int()> w)
    : body(b), execute(std::move(e)), left(std::move(l)), right(std::move(r)), lastLeg(std::move(last)),
      walkState(std::move(w)) {}

int GaitSteps::stance() {
    // The cap ends the loop for a gait that never leaves the stance; the caller then gets 2000.
    constexpr int kMaxStanceCycles = 2000;
    int cycles = 0;
    while (walkState() == 1 && cycles < kMaxStanceCycles) {
        body.cycle([&] { EXPECT_FALSE(execute()); });
        ++cycles;
    }
    return cycles;
}

Step GaitSteps::step() {
    Step s{};
    const double l = left(), r = right();
    for (int phase = 0; phase < 4; ++phase) {
        bool reported = false;
        body.cycle([&] { reported = execute(); });
        s.leftYaw[phase] = hipYaw(kLeftLeg);
        s.rightYaw[phase] = hipYaw(kRightLeg);
        if (phase < 3)
            EXPECT_FALSE(reported) << "a report in the middle of a step, phase " << phase;
        else
            s.reportedAtEnd = reported;
    }
    s.leg = lastLeg();
    // The coordinate of the other foot must be exactly what it was before the step: with s.leg
    // true the right foot moved, so left() is compared with l.
    EXPECT_EQ(s.leg ? left() : right(), s.leg ? l : r) << "the foot that did not step moved";
    s.advanceMm = s.leg ? right() - r : left() - l;
    return s;
}

double GaitSteps::hipYaw(bool side) const {
    return body.agent.bControl.getController(BodyController::kLegPart, 1, side)->getPreValue();
}
