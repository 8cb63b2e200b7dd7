#pragma once

#include <array>
#include <vector>

#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"
#include "Utilities/Types.h"
#include "WorldModel/FRP.h"
#include "WorldModel/FieldLine.h"
#include "WorldModel/Joint.h"
#include "WorldModel/Player.h"

// The agent's model of its own body: its 24 joints, foot pressure, filtered inertial sensors, the
// orientation matrices that carry seen positions from the camera to the field-aligned frame, and
// the playing position read from the configuration.
//
// Two uniform numbers live here: Player::playerNumber is the one the server confirms, and
// Self::playerNumber (getAgentNum) the configured one.
class Self : public Player {
public:
    static constexpr int armJointCount = 4;
    static constexpr int legJointCount = 7;
    static constexpr int headJointCount = 2;

    // Reads Agent/Public/UniformNumber and Agent/AgentPost/P.
    Self();

    // The joint records, numbered from 1, side 0 left and 1 right; null outside the table.
    Joint* getHandJoint(int jointNo, int jointSide);
    Joint* getLegJoint(int jointNo, int jointSide);
    Joint* getHeadJoint(int jointNo);
    // Store a measured angle (degrees); a number outside the table is ignored.
    void setHandJoint(int jointNo, int jointSide, float angle);
    void setLegJoint(int jointNo, int jointSide, float angle);
    void setHeadJoint(int jointNo, float angle);

    void setLeftFRP(const FRP& reading) { leftFRP = reading; }
    void setRightFRP(const FRP& reading) { rightFRP = reading; }
    const FRP& getLeftFRP() const { return leftFRP; }
    const FRP& getRightFRP() const { return rightFRP; }
    // The toe sensors of the robot type with toe joints.
    void setLeftToeFRP(const FRP& reading) { leftToeFRP = reading; }
    void setRightToeFRP(const FRP& reading) { rightToeFRP = reading; }
    const FRP& getLeftToeFRP() const { return leftToeFRP; }
    const FRP& getRightToeFRP() const { return rightToeFRP; }

    void setAccellerator(const Vector& v) { accellerator = v; }
    const Vector& getAccellerator() const { return accellerator; }
    void setGyrVector(const Vector& v) { gyrVector = v; }
    const Vector& getGyrVector() const { return gyrVector; }
    void setGyrAngle(const Vector& v) { gyrAngle = v; }
    const Vector& getGyrAngle() const { return gyrAngle; }
    void setServerMypos(const Vector& v) { serverMypos = v; }
    const Vector& getServerMypos() const { return serverMypos; }

    void setVisionRotation(const Matrix<4, 4>& m) { vision = m; }
    void setNeckRotation(const Matrix<4, 4>& m) { neck = m; }
    void setGyroRotation(const Matrix<4, 4>& m) { gyro = m; }
    void setBodyRotation(const Matrix<4, 4>& m) { body = m; }
    const Matrix<4, 4>& getVisionRotation() const { return vision; }
    const Matrix<4, 4>& getNeckRotation() const { return neck; }
    const Matrix<4, 4>& getGyroRotation() const { return gyro; }
    const Matrix<4, 4>& getBodyRotation() const { return body; }

    // Once per cycle after parsing: integrates the gyroscope, then rebuilds the neck rotation.
    void preProc();
    // Back to facing +x: gyro and vision become the identity.
    void reset();
    // Upright again but still facing where it faces: gyro becomes the pure turn about the vertical
    // that points the torso's x axis where it points now along the ground (facing +x when it
    // points straight up or down, or is not a number), and vision the identity.
    void resetKeepingHeading();
    // Turns gyro about the vertical of the field-aligned frame by the angle of the given cosine
    // and sine (counter-clockwise seen from above): the heading changes by that angle, the tilt
    // stays.
    void turnAboutVertical(double cosine, double sine);
    bool calculateGyroRotation();
    bool calculateNeckRotation();
    // body = gyro; classifies the given lines on the way. Returns false.
    bool calculateBodyRotation(std::vector<FieldLine>& lines);
    // Where the agent stands, given a body-frame sighting p of a point whose field position is r.
    Vector localize(const Vector& p, const Vector& r) const;

    Post getAgentPost() const { return agentPost; }
    int getAgentNum() const { return playerNumber; }
    void setPlayerPost(int post) { playerPost = post; }
    int getPlayerPost() const { return playerPost; }
    void changePost() {}
    Post calculatePost(int n) const;

    std::array<std::array<Joint, armJointCount>, 2> handJoints;
    std::array<std::array<Joint, legJointCount>, 2> legJoints;
    std::array<Joint, headJointCount> headJoints;
    FRP leftFRP;
    FRP rightFRP;
    FRP leftToeFRP;
    FRP rightToeFRP;
    Vector gyrVector;     // degrees turned in the last cycle about the gyroscope's axes
    Vector accellerator;  // low-pass filtered, m/s^2
    Vector serverMypos;   // m; sent by a server configured to reveal it
    Matrix<4, 4> vision;
    Matrix<4, 4> gyro;  // torso orientation: body frame to field-aligned frame
    Matrix<4, 4> neck;  // camera frame to body frame
    Matrix<4, 4> body;  // carries body-frame sightings to the relative frame
    Matrix<4, 4> torsoTurn;
    Matrix<4, 4> headToNeck;
    Matrix<4, 4> neckToGyro;
    int playerPost = 0;
    bool visioncheck = false;
    Post agentPost = ATTACK;
    int playerNumber = 0;  // the configured uniform number
    Vector gyrAngle;       // running sum of the per-cycle rotation angles, degrees
};
