#pragma once

// Angle functions in degrees: float arguments and results, computed in double
// with the full-precision Vector::DEG2RAD and Vector::RAD2DEG.
namespace Degree {

float sin(float direction);
float cos(float direction);
float tan(float direction);
float cot(float direction);
float arcSin(float value);
float arcCos(float value);
float arcTan(float value);
// 0 gives 90 and -0 gives -90.
float arcCot(float value);
float arcTan2(float y, float x);
// The same as arcTan2(y, x).
float arcCot2(float y, float x);

// Into [-180, 180]; both ends stay as they are (180 -> 180, -180 -> -180).
// NaN and infinities give NaN.
float normalizeAngle(float angle);
// Into [0, 360); 360 gives 0. NaN and infinities give NaN.
float absoluteAngle(float angle);
// Signed difference angle1 - angle2 in [-180, 180]; exactly +-180 keeps its sign.
float getDeltaAngle(float angle1, float angle2);
// Whether checkAngle lies on the arc from angle1 counter-clockwise to angle2,
// both ends included. False when any of the three is NaN or infinite.
bool isBetween(float angle1, float angle2, float checkAngle);

}  // namespace Degree
