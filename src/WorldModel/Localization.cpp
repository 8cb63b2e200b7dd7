// Self localisation: which way the agent faces and where it stands, from the
// landmark flags seen in a vision cycle. The gyroscope carries the orientation
// between vision cycles; each vision cycle that shows enough corrects its
// heading, and vision rebuilds it whole when the position estimate comes out
// as not a number.

#include <array>
#include <cmath>

#include "Mathematics/Matrix.h"
#include "WorldModel/HeadingFit.h"
#include "WorldModel/WorldModel.h"

namespace {

// A residual (summed ground distance of the flags' estimates from their mean)
// above this marks a poor pass.
constexpr double kResidualLimit = 4.0;  // m
// Height of the torso of a standing robot, given to every accepted position.
constexpr float kAgentHeight = 0.45f;  // m
// A flag still serves the orientation when seen less than this long ago.
constexpr float kRecentFlagSeconds = 1.0f;  // s

// A seen field line tells the heading when at least this long along the ground:
// longer than a segment of the centre circle (about 1.2 m), so only the straight
// lines, which all run along the field's x or y axis, qualify.
constexpr double kMinHeadingLineLength = 2.0;  // m

struct Estimate {
    Vector mean;            // weighted mean of where each seen flag puts the agent
    double residual = 0.0;  // m
};

bool isFiniteOnGround(const Vector& v) { return std::isfinite(v.getX()) && std::isfinite(v.getY()); }

bool isFinite(const Vector& v) { return isFiniteOnGround(v) && std::isfinite(v.getZ()); }

// The turn that lays the flags seen in the cycle onto their field positions,
// weighted by nearness as the position is (the nearest of n weighs n, the
// farthest 1). Each flag is taken through the neck and the current orientation
// into the field-aligned frame, so the fit corrects the heading alone and
// leaves the tilt to the gyroscope. Counts the flags it could use.
bool fitFlags(const WorldModel& wm, double& cosine, double& sine, int& used) {
    const Matrix<4, 4>& gyro = wm.mySelf->getGyroRotation();
    struct Seen {
        float key = 0;  // squared ground distance, m^2
        Vector ground;  // m, along the believed field axes
        const Flag* flag = nullptr;
    };
    std::array<Seen, WorldModel::flagCount> seen;
    used = 0;
    for (const Flag& f : wm.flag) {
        if (f.getLastTimeSeen() != wm.gameTime)
            continue;
        const Vector r = gyro * f.getBodyPosition();
        const float key = r.getX() * r.getX() + r.getY() * r.getY();
        if (!std::isfinite(key))
            continue;
        // Nearest first; equal distances keep the flag order.
        int k = used++;
        for (; k > 0 && key < seen[k - 1].key; --k)
            seen[k] = seen[k - 1];
        seen[k] = {key, r, &f};
    }
    HeadingFit fit;
    for (int k = 0; k < used; ++k) {
        const Vector& field = seen[k].flag->getRealPosition();
        fit.add(seen[k].ground.getX(), seen[k].ground.getY(), field.getX(), field.getY(), used - k);
    }
    return used >= 2 && fit.solve(cosine, sine);
}

// The smallest turn that lays the longest usable line of the cycle along one of
// the field's axes. A line cannot tell those four directions apart, so this
// mends a heading that is off by less than 45 degrees only.
bool alignToLine(const WorldModel& wm, double& cosine, double& sine) {
    double longest = kMinHeadingLineLength;
    bool found = false;
    for (const FieldLine& line : wm.fieldLine) {
        const Vector d =
            line.getSecondPoint().getRelativePosition() - line.getFirstPoint().getRelativePosition();
        const double dx = d.getX();
        const double dy = d.getY();
        const double length = std::hypot(dx, dy);
        if (!std::isfinite(length) || !(length >= longest))
            continue;
        longest = length;
        found = true;
        // The axis nearest to the line's direction, either way along it.
        const double ux = dx / length;
        const double uy = dy / length;
        const bool alongX = std::fabs(ux) >= std::fabs(uy);
        const double ax = alongX ? (ux < 0 ? -1.0 : 1.0) : 0.0;
        const double ay = alongX ? 0.0 : (uy < 0 ? -1.0 : 1.0);
        cosine = ux * ax + uy * ay;
        sine = ux * ay - uy * ax;
    }
    return found;
}

// Corrects the heading from this cycle's vision: from two or more flags apart,
// or from one flag and a usable field line; otherwise the gyroscope's heading
// stays. The lines are carried again with the corrected orientation.
void correctHeading(WorldModel& wm) {
    double cosine = 1;
    double sine = 0;
    int used = 0;
    if (!fitFlags(wm, cosine, sine, used) && !(used >= 1 && alignToLine(wm, cosine, sine)))
        return;
    wm.mySelf->turnAboutVertical(cosine, sine);
    for (FieldLine& line : wm.fieldLine)
        line.calculateRelative(wm.mySelf->getGyroRotation());
}

// One pass over the flags seen in the cycle, with the current body rotation.
// Each seen flag puts the agent at its field position minus its relative
// position; the nearest flag weighs flagCounted, the next one less by one, the
// farthest 1.
Estimate estimatePosition(WorldModel& wm) {
    const Matrix<4, 4>& body = wm.mySelf->getBodyRotation();
    std::array<float, WorldModel::flagCount> key{};        // squared ground distance, m^2
    std::array<Vector, WorldModel::flagCount> estimate{};  // (0, 0, 0) for a flag not seen
    wm.flagCounted = 0;
    for (int k = 0; k < WorldModel::flagCount; ++k) {
        Flag& f = wm.flag[k];
        if (f.getLastTimeSeen() != wm.gameTime)
            continue;
        f.calculateRelativePosition(body);
        const Vector& r = f.getRelativePosition();
        key[k] = r.getX() * r.getX() + r.getY() * r.getY();
        estimate[k] = f.getRealPosition() - r;
        ++wm.flagCounted;
    }

    // A stable exchange sort, nearest first; the flags not seen (key 0) lead.
    // Strict comparisons keep equal keys in flag order (and leave a NaN key in place).
    for (int sweep = 0; sweep < WorldModel::flagCount; ++sweep) {
        for (int k = 0; k + 1 < WorldModel::flagCount; ++k) {
            if (key[k + 1] < key[k]) {
                std::swap(key[k], key[k + 1]);
                std::swap(estimate[k], estimate[k + 1]);
            }
        }
    }

    Estimate result;
    int weight = wm.flagCounted;
    int weightSum = 0;
    for (const Vector& e : estimate) {
        if (e == Vector())
            continue;
        result.mean += e * static_cast<double>(weight);
        weightSum += weight;
        --weight;
    }
    result.mean = result.mean / static_cast<double>(weightSum);

    for (const Flag& f : wm.flag) {
        if (f.getLastTimeSeen() != wm.gameTime)
            continue;
        Vector offset = result.mean - (f.getRealPosition() - f.getRelativePosition());
        offset.setZ(0.0f);
        result.residual += offset.getLength();
    }
    return result;
}

// Moves the agent towards the estimate: the larger the residual, the more the
// old position weighs. A result that is not a number (or overflows) would stay
// so for the rest of the game, so the old position is kept instead, or the
// estimate itself when the old one is not finite either.
void applyEstimate(WorldModel& wm, const Estimate& estimate) {
    Self& self = *wm.mySelf;
    self.setGyroRotation(self.getBodyRotation());
    const Vector old = self.getGlobalPosition();
    const double e = estimate.residual;
    Vector position = (estimate.mean + old * (2.0 * e + 1.0)) * (1.0 / (2.0 * e + 2.0));
    if (!isFiniteOnGround(position)) {
        const bool takeEstimate = !isFiniteOnGround(old) && isFinite(estimate.mean);
        position = takeEstimate ? estimate.mean : old;
    }
    position.setZ(kAgentHeight);
    self.setGlobalPosition(position);
}

}  // namespace

void WorldModel::localize() {
    setBodyAllObjects();
    // The heading first: the flags, the ball and the players are all carried
    // into the field frame with the corrected one.
    if (setFlagCheck)
        correctHeading(*this);
    mySelf->calculateBodyRotation(fieldLine);

    // Without a placed and seen landmark the position stays, but what was seen
    // still reaches the relative and global frames, so that no reader takes a
    // body-frame vector for a field position.
    if (setFlagCheck) {
        Estimate estimate;
        for (int pass = 0; pass < 2; ++pass) {
            estimate = estimatePosition(*this);
            if (flagCounted == 0)
                break;
            const bool poor = !(estimate.residual <= kResidualLimit);
            isValidPosition = poor ? isValidPosition + 1 : 0;
            if (!poor)
                break;
            // A first pass that is not a number tries again with the
            // orientation rebuilt from the flags; a merely poor one repeats
            // (and so counts twice) before it is applied.
            if (pass == 0 && std::isnan(estimate.residual))
                correctRotation();
        }
        if (flagCounted > 0)
            applyEstimate(*this, estimate);
    }
    setRelativeAllObjects();
    setGlobalAllObjects();
}

Vector WorldModel::useFlags(int i, int j, int& count) {
    const Flag& a = flag[i];
    const Flag& b = flag[j];
    if (!(gameTime - a.getLastTimeSeen() < kRecentFlagSeconds) ||
        !(gameTime - b.getLastTimeSeen() < kRecentFlagSeconds))
        return Vector();
    Vector direction = a.getBodyPosition() - b.getBodyPosition();
    // Two flags reported at one place give no direction (and would put NaN into
    // the orientation).
    const double length = direction.getLength();
    if (!(length > 0.0) || !std::isfinite(length))
        return Vector();
    ++count;
    return direction.normalize();
}

bool WorldModel::correctRotation() {
    // Directions along the field's x axis: F1L->F1R, G1L->G1R, F2L->F2R, G2L->G2R;
    // along its y axis: F2L->F1L, G2L->G1L, F2R->F1R, G2R->G1R.
    int nh = 0;
    Vector h = useFlags(2, 0, nh) + useFlags(6, 4, nh) + useFlags(3, 1, nh) + useFlags(7, 5, nh);
    int nv = 0;
    Vector v = useFlags(0, 1, nv) + useFlags(4, 5, nv) + useFlags(2, 3, nv) + useFlags(6, 7, nv);
    if (nh * nv == 0)
        return false;
    // Opposite directions could cancel out; a zero sum gives no axis.
    if (!(h.getLength() > 0.0) || !(v.getLength() > 0.0))
        return false;
    h.normalize();
    v.normalize();
    // On the right the flags' field positions are mirrored, so these pairs run
    // along -x and -y of the agent's field frame.
    if (ourSide == SIDE_RIGHT) {
        h = h * -1.0;
        v = v * -1.0;
    }
    const Vector c = h.cross(v);
    Matrix<4, 4> rotation;
    rotation.setElements(h.getX(), h.getY(), h.getZ(), 0.0f, v.getX(), v.getY(), v.getZ(), 0.0f, c.getX(),
                         c.getY(), c.getZ(), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    mySelf->setBodyRotation(rotation);
    mySelf->setGyroRotation(rotation);
    return true;
}
