#pragma once

#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

// Where a centre of mass lies against the two ankle points (torso frame,
// metres): with both feet at one height against both, otherwise against the
// point of the foot named by the height difference. leftZ and rightZ are the
// ankles' heights at full precision. Never FALL; the caller tests falls first.
COMD supportSide(const Vector& com, const Vector& left, const Vector& right, double leftZ, double rightZ);
