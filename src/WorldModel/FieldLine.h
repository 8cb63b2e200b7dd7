#pragma once

#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"
#include "Utilities/Types.h"
#include "WorldModel/Object.h"

// A seen field line, given by its two end points and the class of its direction.
class FieldLine {
public:
    FieldLine() = default;

    void setFirstPoint(const Object& point) { FirstPoint = point; }
    void setSecondPoint(const Object& point) { SecondPoint = point; }
    const Object& getFirstPoint() const { return FirstPoint; }
    const Object& getSecondPoint() const { return SecondPoint; }

    // The Object operation of the same kind on both ends, first end first.
    void calculateBody(const Matrix<4, 4>& neck);
    void calculateRelative(const Matrix<4, 4>& body);
    void calculateGlobal(const Vector& agent);

    // Classifies the line from its relative end points: nearly along y is vertical, nearly along
    // x horizontal, anything else (coinciding ends included) none.
    void calculateSlope();
    // The class, computed first while the line is unclassified: a line once classified keeps its
    // class, an unclassified one is tested again at every call.
    const LineSlopeType& getSlope();

    Object FirstPoint;
    Object SecondPoint;
    LineSlopeType lineSlope = LINE_NONE;
};
