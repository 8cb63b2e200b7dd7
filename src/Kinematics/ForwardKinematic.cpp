#include "Kinematics/ForwardKinematic.h"

#include <array>
#include <cmath>

#include "Kinematics/FixedRotations.h"
#include "Kinematics/RobotType.h"

// A chain starts as the identity and every step is multiplied on the left
// (M becomes S * M), so each rotation acts as its inverse in the usual outward
// chain. A point is read by shifting a copy of the chain by the point's offset
// and undoing the copy's rotation block: [R | t] becomes [I | R^T t].

namespace {

using Transform4 = Matrix<4, 4>;
using kinematics::fixedRotationX;
using kinematics::fixedRotationY;
using kinematics::fixedRotationZ;

// Robot type 1 has its own leg geometry; every other type the standard one.
constexpr int kRobotType1 = 1;

Transform4 pointAt(const Transform4& chain, float ox, float oy, float oz) {
    Transform4 p = chain;
    p.trans(ox, oy, oz);
    return p.inverseMatrix() * p;
}

struct LegPoints {
    Transform4& thigh;
    Transform4& upLeg;
    Transform4& knee;
    Transform4& loLeg;
    Transform4& ankle;
    Transform4& foot;
    Transform4& end;
};

// Both legs share every step but the hip's side, its first tilt and the sign
// of the hip roll; the segment offsets are not mirrored. Without `out` only
// the foot rotation is worked out: taking a point leaves the chain as it is.
// The chain from the torso to the hip's first tilt, which no joint angle changes: built once per
// side.
Transform4 hipChain(bool right) {
    Transform4 m;
    m.identityMatrix();
    m.trans(0.0f, 0.0f, -0.115f);                     // m
    m.trans(-0.01f, right ? -0.055f : 0.055f, 0.0f);  // m
    m.rotateX(right ? 45.0f : 135.0f);                // degrees
    return m;
}

const Transform4& hipStart(bool right) {
    static const std::array<Transform4, 2> start = {hipChain(false), hipChain(true)};
    return start[right ? 1 : 0];
}

Vector setLeg(bool right, double yawPitch, double roll, double hipPitch, double knee, double anklePitch,
              double ankleRoll, const LegPoints* out) {
    const bool type1 = configuredRobotType() == kRobotType1;

    Transform4 m = hipStart(right);
    m.rotateZ(static_cast<float>(90.0 - yawPitch));
    m = fixedRotationX<90>() * m;
    if (type1) {
        m.trans(0.0f, 0.0f, -0.01832f);
    }
    m.rotateZ(static_cast<float>(right ? 45.0 - roll : -roll - 45.0));
    m = fixedRotationX<-90>() * m;
    if (out != nullptr) {
        out->thigh = pointAt(m, 0.0f, 0.0f, 0.0f);
        out->upLeg = pointAt(m, -0.04f, 0.01f, 0.0f);
    }

    m.rotateZ(static_cast<float>(hipPitch));
    if (type1) {
        m.trans(-0.10168f, 0.0f, 0.0f);
    } else {
        m.trans(-0.12f, 0.005f, 0.0f);
    }
    if (out != nullptr) {
        out->knee = pointAt(m, 0.0f, 0.0f, 0.0f);
        out->loLeg = pointAt(m, -0.045f, 0.01f, 0.0f);
    }

    m.rotateZ(static_cast<float>(knee));
    if (type1) {
        m.trans(-0.09996332f, 0.0f, 0.0f);
    } else {
        m.trans(-0.1f, 0.005f, 0.0f);
    }
    if (out != nullptr) {
        out->ankle = pointAt(m, 0.0f, 0.0f, 0.0f);
    }

    m.rotateZ(static_cast<float>(anklePitch));
    m = fixedRotationX<90>() * m;
    m.rotateZ(static_cast<float>(-ankleRoll));
    if (out != nullptr) {
        out->foot = pointAt(m, -0.04f, 0.0f, 0.03f);
        out->end = pointAt(m, 0.0f, 0.0f, 0.0f);
    }

    // Foot frame against the torso as roll, pitch and yaw (z-y-x order); all
    // three are 0 when every angle is 0.
    const Transform4 f = fixedRotationZ<180>() * (fixedRotationY<-90>() * m);
    const double c00 = f.get(0, 0);
    const double c10 = f.get(1, 0);
    const double c20 = f.get(2, 0);
    const double c21 = f.get(2, 1);
    const double c22 = f.get(2, 2);
    return Vector(static_cast<float>(std::atan2(c21, c22)),
                  static_cast<float>(std::atan2(-c20, std::sqrt(c21 * c21 + c22 * c22))),
                  static_cast<float>(std::atan2(c10, c00)));
}

struct ArmPoints {
    Transform4& upArm;
    Transform4& loArm;
    Transform4& hand;
};

void setArm(bool right, double alfa1, double alfa2, double alfa3, double alfa4, const ArmPoints& out) {
    Transform4 m;
    m.identityMatrix();
    m.trans(0.0f, 0.0f, 0.075f);                    // shoulder height, m
    m.trans(0.0f, right ? -0.098f : 0.098f, 0.0f);  // shoulder side, m
    m.rotateX(90.0f);
    m.rotateZ(static_cast<float>(alfa1));
    m.rotateX(-90.0f);
    out.upArm = pointAt(m, 0.02f, right ? -0.01f : 0.01f, 0.0f);

    m.trans(0.0f, 0.0f, 0.009f);
    m.rotateZ(static_cast<float>(-alfa2 - 90.0));
    m.trans(0.0f, -0.09f, 0.0f);
    m.rotateX(-90.0f);
    m.rotateZ(static_cast<float>(right ? alfa3 : -alfa3));
    m.rotateX(90.0f);
    m.rotateZ(static_cast<float>(alfa4));
    out.loArm = pointAt(m, right ? -0.01f : 0.01f, -0.05f, 0.0f);
    out.hand = pointAt(m, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void ForwardKinematic::setRightLeg(double a0, double a1, double a2, double a3, double a4, double a5) {
    const LegPoints points{rightthigh, rightUpLeg, rightKnee, rightLoLeg, rightankle, rightFoot, rightLeg};
    rightLegRotation = setLeg(true, a0, a1, a2, a3, a4, a5, &points);
}

void ForwardKinematic::setLeftLeg(double b0, double b1, double b2, double b3, double b4, double b5) {
    const LegPoints points{leftthigh, leftUpLeg, leftKnee, leftLoLeg, leftankle, leftFoot, leftLeg};
    leftLegRotation = setLeg(false, b0, b1, b2, b3, b4, b5, &points);
}

Vector ForwardKinematic::legRotation(bool right, double j1, double j2, double j3, double j4, double j5,
                                     double j6) {
    return setLeg(right, j1, j2, j3, j4, j5, j6, nullptr);
}

void ForwardKinematic::setRightHand(double alfa1, double alfa2, double alfa3, double alfa4) {
    setArm(true, alfa1, alfa2, alfa3, alfa4, {rightUpArm, rightLoArm, rightHand});
}

void ForwardKinematic::setLeftHand(double alfa1, double alfa2, double alfa3, double alfa4) {
    setArm(false, alfa1, alfa2, alfa3, alfa4, {leftUpArm, leftLoArm, leftHand});
}

void ForwardKinematic::setHead(double he1, double he2) {
    Transform4 m;
    m.identityMatrix();
    m.trans(0.0f, 0.0f, 0.09f);  // neck, m
    m.trans(0.0f, 0.0f, 0.06f);
    m.rotateZ(static_cast<float>(he1 + 90.0));
    m.rotateY(90.0f);
    m.rotateX(static_cast<float>(he2));
    headCenter = pointAt(m, 0.005f, 0.0f, 0.0f);
    head = pointAt(m, 0.0f, 0.0f, 0.0f);
}
