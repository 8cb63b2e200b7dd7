#pragma once

#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"

// Where points on every limb segment lie in the torso frame (metres; x forward,
// y left, z up; the hips at (-0.01, +-0.055, -0.115)) for joint angles in
// degrees with the simulator's signs, and how each foot is turned against the
// torso (radians).
//
// Each point field is a transform whose rotation block is the identity (up to
// rounding) and whose translation column is the point. Every setter recomputes
// its fields from scratch; the leg setters read the configured robot type.
class ForwardKinematic {
public:
    // Right leg joints 1 to 6: hip yaw-pitch, hip roll, hip pitch, knee, ankle pitch, ankle roll.
    void setRightLeg(double a0, double a1, double a2, double a3, double a4, double a5);
    void setLeftLeg(double b0, double b1, double b2, double b3, double b4, double b5);
    // Arm joints 1 to 4.
    void setRightHand(double alfa1, double alfa2, double alfa3, double alfa4);
    void setLeftHand(double alfa1, double alfa2, double alfa3, double alfa4);
    // Head joints 1 and 2.
    void setHead(double he1, double he2);

    // The foot rotation the leg setter of that side stores for these angles, worked
    // out without the points. right: true for the right leg.
    static Vector legRotation(bool right, double j1, double j2, double j3, double j4, double j5, double j6);
    // The same for the given robot type instead of the configured one.
    static Vector legRotation(bool right, int robotType, double j1, double j2, double j3, double j4,
                              double j5, double j6);

    // Chain ends: the hands, the ankles and the head.
    Matrix<4, 4> leftHand;
    Matrix<4, 4> leftLeg;  // the same point as leftankle
    Matrix<4, 4> rightHand;
    Matrix<4, 4> rightLeg;  // the same point as rightankle
    Matrix<4, 4> head;
    // Joint points: hips, ankles, knees.
    Matrix<4, 4> rightthigh;
    Matrix<4, 4> rightankle;
    Matrix<4, 4> leftthigh;
    Matrix<4, 4> leftankle;
    Matrix<4, 4> rightKnee;
    Matrix<4, 4> leftKnee;
    // Segment centres: thighs, shanks, feet, arms, head.
    Matrix<4, 4> rightUpLeg;
    Matrix<4, 4> leftUpLeg;
    Matrix<4, 4> rightLoLeg;
    Matrix<4, 4> leftLoLeg;
    Matrix<4, 4> rightFoot;
    Matrix<4, 4> leftFoot;
    Matrix<4, 4> leftUpArm;
    Matrix<4, 4> leftLoArm;
    Matrix<4, 4> rightLoArm;
    Matrix<4, 4> rightUpArm;
    Matrix<4, 4> headCenter;
    Vector rightLegRotation;  // foot roll (x), pitch (y), yaw (z) against the torso, radians
    Vector leftLegRotation;
};
