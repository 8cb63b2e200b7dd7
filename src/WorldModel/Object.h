#pragma once

#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"

// A thing seen on the field, with its position in the four frames a sighting passes through:
// camera (polar triple of the vision perceptor), body (through the neck rotation), relative
// (field-aligned axes, origin at the agent) and global (the field frame). Lengths in metres,
// times in seconds of game time.
class Object {
public:
    // Game time of an object never seen: far enough in the past that no reader takes it as fresh.
    static constexpr float neverSeenTime = -1000.0f;  // s

    Object() = default;

    void setRealPosition(const Vector& v) { RealPosition = v; }
    void setCameraPosition(const Vector& v) { CameraPosition = v; }
    void setBodyPosition(const Vector& v) { BodyPosition = v; }
    void setRelativePosition(const Vector& v) { RelativePosition = v; }
    void setVelocity(const Vector& v) { Velocity = v; }
    // Keeps the global position it replaces as the previous one.
    void setGlobalPosition(const Vector& v);
    void setPreviousPosition(Vector v) { PreviousPosition2 = v; }
    void setLastTimeSeen(float t) { LastTimeSeen = t; }

    const Vector& getRealPosition() const { return RealPosition; }
    const Vector& getCameraPosition() const { return CameraPosition; }
    const Vector& getBodyPosition() const { return BodyPosition; }
    const Vector& getRelativePosition() const { return RelativePosition; }
    const Vector& getGlobalPosition() const { return GlobalPosition; }
    const Vector& getVelocity() const { return Velocity; }
    const Vector& getPreviousPosition() const { return PreviousPosition2; }
    float getLastTimeSeen() const { return LastTimeSeen; }

    // Only the rotation block of the matrices takes part: there is no translation between the
    // camera, body and relative frames.
    void calculateBodyPosition(const Matrix<4, 4>& neck);
    void calculateRelativePosition(const Matrix<4, 4>& body);
    void calculateGlobalPosition(const Vector& agent);

    Vector RealPosition;  // known field position; set for the landmark flags only
    Vector CameraPosition;
    Vector RelativePosition;
    Vector PreviousPosition2;  // the global position held before the last change of GlobalPosition
    Vector BodyPosition;
    Vector GlobalPosition;
    Vector Velocity;  // the ball's only
    // Last, so that a Player's part times follow it.
    float LastTimeSeen = neverSeenTime;  // s of game time
};
