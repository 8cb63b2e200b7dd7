/*
 * Carries a sighting from camera to body, relative and global frame; each step reads the one
 * before, so they run in that order.
 */
#include "WorldModel/Object.h"

void Object::setGlobalPosition(const Vector& v) {
    PreviousPosition2 = GlobalPosition;
    GlobalPosition = v;
}

void Object::calculateBodyPosition(const Matrix<4, 4>& neck) { BodyPosition = neck * CameraPosition; }

void Object::calculateRelativePosition(const Matrix<4, 4>& body) { RelativePosition = body * BodyPosition; }

void Object::calculateGlobalPosition(const Vector& agent) {
    PreviousPosition2 = GlobalPosition;
    GlobalPosition = agent + RelativePosition;
}
