#include "WorldModel/FieldLine.h"

#include <cmath>

namespace {

// Components of the unit direction: below the first the line counts as perpendicular to that
// axis, above the second as along it.
constexpr float acrossLimit = 0.1f;
constexpr float alongLimit = 0.9f;

}  // namespace

void FieldLine::calculateBody(const Matrix<4, 4>& neck) {
    FirstPoint.calculateBodyPosition(neck);
    SecondPoint.calculateBodyPosition(neck);
}

void FieldLine::calculateRelative(const Matrix<4, 4>& body) {
    FirstPoint.calculateRelativePosition(body);
    SecondPoint.calculateRelativePosition(body);
}

void FieldLine::calculateGlobal(const Vector& agent) {
    FirstPoint.calculateGlobalPosition(agent);
    SecondPoint.calculateGlobalPosition(agent);
}

void FieldLine::calculateSlope() {
    // Ends that coincide give a direction that is not a number: every test below fails.
    Vector d = SecondPoint.getRelativePosition() - FirstPoint.getRelativePosition();
    d.normalize();
    const float dx = std::fabs(d.getX());
    const float dy = std::fabs(d.getY());
    if (dx < acrossLimit && dy > alongLimit)
        lineSlope = LINE_VERTICAL;
    else if (dy < acrossLimit && dx > alongLimit)
        lineSlope = LINE_HORIZONTAL;
    else
        lineSlope = LINE_NONE;
}

const LineSlopeType& FieldLine::getSlope() {
    if (lineSlope == LINE_NONE)
        calculateSlope();
    return lineSlope;
}
