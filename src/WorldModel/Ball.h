#pragma once

#include "WorldModel/Object.h"

// The ball. Its velocity is estimated while a message is parsed.
class Ball : public Object {
public:
    Ball() { PreviousPosition2 = Vector(0.0f, 0.0f, 0.04f); }  // lying on the field, m

    // The ball position that a server configured to reveal it sends with the vision.
    void setServerBallPos(const Vector& v) { serverBallPos = v; }
    const Vector& getServerBallPos() const { return serverBallPos; }

    Vector serverBallPos;
};
