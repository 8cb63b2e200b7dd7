#pragma once

#include "Utilities/Types.h"
#include "WorldModel/Object.h"

// A seen player: an Object with the team side whose table row holds it, its uniform number and
// five tracked body parts. The player's own camera position is that of the first part its vision
// entry lists.
class Player : public Object {
public:
    Player() = default;

    void setTeamSide(TeamSide side) { teamside = side; }
    const TeamSide& getTeamSide() const { return teamside; }
    void setPlayerNumber(int number) { playerNumber = number; }
    int getPlayerNumber() const { return playerNumber; }

    // Each carries the parts seen at gameTime (and only when gameTime is not 0) one frame further,
    // in place, then the player itself. A part seen earlier keeps the value it last reached, so
    // each is meant to run once per player per cycle.
    void calculateBodyPosition(const Matrix<4, 4>& neck, float gameTime);
    void calculateRelativePosition(const Matrix<4, 4>& body, float gameTime);
    void calculateGlobalPosition(const Vector& agent, float gameTime);

    // Which way the player faces, from its lower arms or else its feet seen within the last
    // second of gameTime.
    Orientation getBodyDirection(float gameTime) const;
    // The midpoint of the two feet: the player's position on the ground.
    Vector getCalculatedPosition() const;

    // The part times first: with the player's own time, the last field of Object, they make one
    // run of six that every update ages and most readers look at.
    float leftLowerArmLastTimeSeen = 0.0f;  // s of game time
    float rightLowerArmLastTimeSeen = 0.0f;
    float leftFootLastTimeSeen = 0.0f;
    float rightFootLastTimeSeen = 0.0f;
    float headLastTimeSeen = 0.0f;
    TeamSide teamside = SIDE_ILLEGAL;
    int playerNumber = 0;
    Vector leftLowerArmPosition;
    Vector rightLowerArmPosition;
    Vector leftFootPosition;
    Vector rightFootPosition;
    Vector headPosition;

private:
    template <typename Step>
    void carryParts(float gameTime, Step step);
};
