#pragma once

// Closed-form kinematic model of the humanoid as modified Denavit-Hartenberg
// chains. Millimetres and radians throughout; torso frame x forward, y left,
// z up. Its pitch joints turn the opposite way to the simulator's joints.
//
// Angle lists are checked: a list shorter than the chain needs throws
// std::invalid_argument naming the chain.

#include <span>
#include <string_view>

#include "Kinematics/SolutionList.h"
#include "Kinematics/Transform.h"

class AnalyticKinematics {
public:
    struct FKvars {
        double pointX = 0.0;  // mm
        double pointY = 0.0;
        double pointZ = 0.0;
        double angleX = 0.0;  // rad
        double angleY = 0.0;
        double angleZ = 0.0;
    };

    // HipYawPitch, HipRoll, HipPitch, KneePitch, AnklePitch, AnkleRoll
    using LegSolutions = SolutionList<6, 32>;
    // ShoulderPitch, ShoulderRoll, ElbowYaw, ElbowRoll, EwristYaw
    using ArmSolutions = SolutionList<5, 8>;
    // HeadYaw, HeadPitch
    using HeadSolutions = SolutionList<2, 2>;

    static constexpr double PI = 3.141592653589793;
    static constexpr std::size_t kBodyJoints = 24;

    AnalyticKinematics();

    // Forward chains: the end transform of each limb for its joint angles.
    void forwardLeftLeg(Transform& EndTransf, double HipYawPitch, double HipRoll, double HipPitch,
                        double KneePitch, double AnklePitch, double AnkleRoll) const;
    void forwardRightLeg(Transform& EndTransf, double HipYawPitch, double HipRoll, double HipPitch,
                         double KneePitch, double AnklePitch, double AnkleRoll) const;
    void forwardLeftHand(Transform& EndTransf, double ShoulderPitch, double ShoulderRoll, double ElbowYaw,
                         double ElbowRoll, double EwristYaw) const;
    void forwardRightHand(Transform& EndTransf, double ShoulderPitch, double ShoulderRoll, double ElbowYaw,
                          double ElbowRoll, double EwristYaw) const;
    void forwardCamera(Transform& EndTransf, double HeadYaw, double HeadPitch, bool topCamera) const;

    // Chain names: "CameraTop", "CameraBot", "LeftArm"/"LeftHand", "RightArm"/"RightHand",
    // "LeftLeg", "RightLeg". Any other name gives the zero transform.
    void filterForward(Transform& Tmatrix, std::string_view WhatForward,
                       std::span<const double> joints) const;
    // Pose of the stop chain's end in the start chain's end frame ("Torso" is the
    // torso frame itself). An unknown start name raises
    // SingularMatrixInvertionException (its zero transform cannot be inverted).
    FKvars filterForwardFromTo(std::string_view start, std::string_view stop,
                               std::span<const double> jointsStart, std::span<const double> jointsEnd) const;
    Transform forwardFromTo(std::string_view start, std::string_view stop,
                            std::span<const double> jointsStart, std::span<const double> jointsEnd) const;

    // Every joint set within the joint limits whose chain puts the sole at the
    // target position (orientation is not compared).
    LegSolutions inverseLeftLeg(double px, double py, double pz, double rx, double ry, double rz) const;
    LegSolutions inverseLeftLeg(const Transform& targetPoint) const;
    LegSolutions inverseRightLeg(double px, double py, double pz, double rx, double ry, double rz) const;
    LegSolutions inverseRightLeg(const Transform& targetPoint) const;

    HeadSolutions inverseHead(const Transform& targetPoint, bool withAngles, bool topCamera) const;
    HeadSolutions inverseHead(double px, double py, double pz, double rx, double ry, double rz,
                              bool withAngles, bool topCamera) const;

    // A target with a singular rotation block raises SingularMatrixInvertionException.
    ArmSolutions inverseLeftHand(const Transform& targetPoint) const;
    ArmSolutions inverseLeftHand(double px, double py, double pz, double rx, double ry, double rz) const;
    ArmSolutions inverseRightHand(const Transform& targetPoint) const;
    ArmSolutions inverseRightHand(double px, double py, double pz, double rx, double ry, double rz) const;

    // allJoints: HeadYaw, HeadPitch, the left arm's five, the left leg's six,
    // the right leg's six, the right arm's five (rad). Exactly 24 angles, else
    // std::invalid_argument. Result in mm, angles 0.
    FKvars calculateCenterOfMass(std::span<const double> allJoints) const;

private:
    LegSolutions inverseLeg(const Transform& target, bool right) const;
    ArmSolutions inverseHand(const Transform& target, bool right) const;

    Transform TBaseHead;
    Transform TEndHead1;  // bottom camera
    Transform TEndHead2;  // top camera
    Transform RotHead;
    Transform TBaseLArm;
    Transform TEndLArm;
    Transform RotLArm;
    Transform TBaseRArm;
    Transform TEndRArm;
    Transform RotRArm;
    Transform RotRArmFix;
    Transform RotRArmFixInv;
    Transform TBaseLLeg;
    Transform TEndLLeg;
    Transform RotLLeg;
    Transform TBaseLLegInv;
    Transform TEndLLegInv;
    Transform RotFixLLeg;
    Transform TBaseBRLeg;
    Transform TEndRLeg;
    Transform RotRLeg;
    Transform TBaseRLegInv;
    Transform TEndRLegInv;
    Transform RotFixRLeg;
    Transform TBaseLArmInv;
    Transform TEndAndRotLArmInv;
    Transform TLArmOldR;
    Transform TLArmOldEnd;
    Transform TBaseRArmInv;
    Transform TEndAndRotRArmInv;
    Transform TRArmOldR;
    Transform TRArmOldEnd;
    // Fixed rotations of the centre-of-mass chains.
    Transform RotLHshouldP, RotLHshoulR, RotLHelbowY, RotLHelbowR;
    Transform RotRHshouldP, RotRHshoulR, RotRHelbowY, RotRHelbowR, RotRHwristY;
    Transform RotLLhipYP, RotLLhipR, RotLLallPitchs;
    Transform RotRLhipYP, RotRLhipR, RotRLallPitchs;
};
