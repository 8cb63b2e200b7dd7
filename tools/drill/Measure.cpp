#include "drill/Measure.h"

#include "Mathematics/Degree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace drill {

namespace {

// A standing robot's torso is upright at about 0.38 m; lying, it is at about 0.1 m.
constexpr float fallenUpright = 0.5f;  // cosine of the torso's tilt: 60 degrees
constexpr float fallenHeight = 0.2f;   // m

}  // namespace

double positionError(const Pose& belief, const Pose& truth) {
    return std::hypot(static_cast<double>(belief.x) - truth.x, static_cast<double>(belief.y) - truth.y);
}

double headingError(const Pose& belief, const Pose& truth) {
    return std::fabs(Degree::getDeltaAngle(belief.heading, truth.heading));
}

bool fallen(const TorsoPose& torso) { return torso.upright < fallenUpright || torso.z < fallenHeight; }

namespace {

struct Footprint {
    std::array<double, 8> corners{};  // x0 y0 ... x3 y3, m
    std::array<double, 4> axes{};     // the unit along the foot (x, y), then across it
};

Footprint footprint(const FootPose& foot) {
    const double radians = foot.heading * M_PI / 180.0;
    const double ax = std::cos(radians), ay = std::sin(radians);  // along
    const double cx = -ay, cy = ax;                               // across, to the left
    Footprint f;
    f.axes = {ax, ay, cx, cy};
    const double halfLength = footLength / 2, halfWidth = footWidth / 2;
    const double signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        f.corners[2 * i] = foot.x + signs[i][0] * halfLength * ax + signs[i][1] * halfWidth * cx;
        f.corners[2 * i + 1] = foot.y + signs[i][0] * halfLength * ay + signs[i][1] * halfWidth * cy;
    }
    return f;
}

// The separation of the two footprints along the unit (x, y): negative when their shadows overlap.
double separation(const Footprint& a, const Footprint& b, double x, double y) {
    double aLow = 1e9, aHigh = -1e9, bLow = 1e9, bHigh = -1e9;
    for (int i = 0; i < 4; ++i) {
        const double pa = a.corners[2 * i] * x + a.corners[2 * i + 1] * y;
        const double pb = b.corners[2 * i] * x + b.corners[2 * i + 1] * y;
        aLow = std::min(aLow, pa);
        aHigh = std::max(aHigh, pa);
        bLow = std::min(bLow, pb);
        bHigh = std::max(bHigh, pb);
    }
    return std::max(bLow - aHigh, aLow - bHigh);
}

}  // namespace

// The distance from the point (px, py) to the segment from (ax, ay) to (bx, by).
double toSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double along = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + along * dx), py - (ay + along * dy));
}

// The least distance from a corner of one footprint to an edge of the other, either way round:
// the distance between two footprints that do not overlap.
double cornerToEdge(const Footprint& a, const Footprint& b) {
    double least = 1e9;
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (int i = 0; i < 4; ++i) {
            for (int e = 0; e < 4; ++e) {
                const int n = (e + 1) % 4;
                least = std::min(least, toSegment(from->corners[2 * i], from->corners[2 * i + 1],
                                                  to->corners[2 * e], to->corners[2 * e + 1],
                                                  to->corners[2 * n], to->corners[2 * n + 1]));
            }
        }
    }
    return least;
}

double feetGap(const Feet& feet) {
    const Footprint left = footprint(feet.left);
    const Footprint right = footprint(feet.right);
    double gap = -1e9;
    for (const Footprint* f : {&left, &right}) {
        for (int axis = 0; axis < 2; ++axis)
            gap = std::max(gap, separation(left, right, f->axes[2 * axis], f->axes[2 * axis + 1]));
    }
    return gap > 0 ? cornerToEdge(left, right) : gap;
}

}  // namespace drill
