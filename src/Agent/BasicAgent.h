#pragma once

#include "Agent/BodyController.h"
#include "Agent/Robot.h"
#include "Kinematics/ForwardKinematic.h"
#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

// Joint control on top of the handshake: the 24 joint controllers, the limb
// operations through which the skills move the body, and the forward-kinematics
// record of the centre-of-mass estimate.
//
// Limb operations: side false is the left limb, true the right one; joint numbers
// count from 1 (arms 1-4, legs 1-7, head 1-2); value is a target in degrees, gain
// a percentage, error the tolerance in degrees. Each drives its joints with the
// speed limit 6 and returns whether they have arrived; the last target set on a
// joint in a cycle is the one sent.
class BasicAgent : public Robot {
public:
    bool setLeg(int jointNo, bool side, float value, float gain, float error);
    bool setHand(int jointNo, bool side, float value, float gain, float error);
    bool setHead(int jointNo, float value, float gain, float error);
    // As above, but always true.
    bool fastSetLeg(int jointNo, bool side, float value, float gain, float error);
    bool fastSetHand(int jointNo, bool side, float value, float gain, float error);
    bool fastSetHead(int jointNo, float value, float gain, float error);

    // Group operations drive every joint they name, whatever the others report.
    // All 24: legs (left, right per joint number), arms likewise, then the head.
    bool setAll(float value, float gain, float error);
    // The right limb's joints, then the left limb's.
    bool setAllBothLeg(float value, float gain, float error);
    bool setAllBothHand(float value, float gain, float error);
    bool setAllLeg(bool side, float value, float gain, float error);
    bool setAllHand(bool side, float value, float gain, float error);
    bool setAllHead(float value, float gain, float error);
    // The same joint of both limbs, the right one first.
    bool setBothLeg(int jointNo, float value, float gain, float error);
    bool setBothHand(int jointNo, float value, float gain, float error);

    // Raw speeds, sent uncapped; true when the magnitude is at most 6.
    bool rotateLeg(int jointNo, bool side, float speed);
    bool rotateHand(int jointNo, bool side, float speed);
    bool rotateHead(int jointNo, float speed);

    // Poses kept in the body controller: the point's x, y, z as the translation,
    // or the upper-left 3x3 block of the given matrix as the rotation.
    void setHandPosition(bool side, const Vector& point);
    void setLegPosition(bool side, const Vector& point);
    void setHandRotation(bool side, const Matrix<4, 4>& rotation);
    void setLegRotation(bool side, const Matrix<4, 4>& rotation);

    // Leg poses by inverse kinematics: torso and ankle in millimetres, theta[1..6]
    // the leg's angles in degrees. The geometric solver; always true (side and the
    // foot rotation are not used).
    bool solveIkLeg(const Vector& torso, const Vector& ankle, InverseKinematic::LegAngles& theta, bool side,
                    double a, double b, double c);
    // The analytical solver for the leg of side with foot rotation a, b, c
    // (radians), given the leg's angles sensed this cycle; false, leaving theta
    // as it was, when the pose has no solution.
    bool solveIkLeg1(const Vector& torso, const Vector& ankle, InverseKinematic::LegAngles& theta, bool side,
                     double a, double b, double c);

    // The centre of mass of the sensed pose in the torso frame (metres).
    Vector findCOM();
    // Where the centre of mass lies against the feet; FALL when the robot has fallen.
    COMD isInCOM();

    BodyController bControl;
    ForwardKinematic fwd;
};
