#include "WorldModel/HeadingFit.h"

#include <cmath>

namespace {

// Around their weighted centre, both point sets must spread at least this far (root mean square)
// for a turn to be told: two goal posts 2.1 m apart spread about 1 m.
constexpr double kMinSpread = 0.5;  // m

}  // namespace

void HeadingFit::add(double seenX, double seenY, double fieldX, double fieldY, double weight) {
    w += weight;
    sx += weight * seenX;
    sy += weight * seenY;
    fx += weight * fieldX;
    fy += weight * fieldY;
    ss += weight * (seenX * seenX + seenY * seenY);
    ff += weight * (fieldX * fieldX + fieldY * fieldY);
    along += weight * (seenX * fieldX + seenY * fieldY);
    turn += weight * (seenX * fieldY - seenY * fieldX);
}

bool HeadingFit::solve(double& cosine, double& sine) const {
    if (!(w > 0))
        return false;
    // The shift drops out once both sets are taken about their weighted centres; what remains is
    // the turn that best lines up the centred points.
    const double seenSpread = (ss - (sx * sx + sy * sy) / w) / w;   // m^2
    const double fieldSpread = (ff - (fx * fx + fy * fy) / w) / w;  // m^2
    const double minSpread = kMinSpread * kMinSpread;
    if (!(seenSpread >= minSpread) || !(fieldSpread >= minSpread))
        return false;
    const double c = along - (sx * fx + sy * fy) / w;
    const double s = turn - (sx * fy - sy * fx) / w;
    const double length = std::hypot(c, s);
    if (!std::isfinite(length) || !(length > 0))
        return false;
    cosine = c / length;
    sine = s / length;
    return true;
}
