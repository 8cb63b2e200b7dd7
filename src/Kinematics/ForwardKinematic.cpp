#include "Kinematics/ForwardKinematic.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>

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

// The chain of a leg: the whole transform, from which points can be taken.
class WholeChain {
public:
    explicit WholeChain(const Transform4& start) : m(start) {}
    void rotateZ(float angleDeg) { m.rotateZ(angleDeg); }
    void trans(float x, float y, float z) { m.trans(x, y, z); }
    void apply(const Transform4& step) { m = step * m; }
    double get(std::size_t i, std::size_t j) const { return m.get(i, j); }
    const Transform4& transform() const { return m; }

private:
    Transform4 m;
};

// The rotation block alone, for the foot rotation without the points. Every entry is worked out
// by the same operations in the same order as in the whole transform's product, the last term
// included: the bottom row of a chain holds +0 below the block, and a step's translation times
// that +0 still turns a -0 partial sum into +0 when positive, as it does in the whole product.
class BlockChain {
public:
    explicit BlockChain(const Transform4& start) {
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                d[i][j] = start.get(i, j);
    }
    void rotateZ(float angleDeg) {
        Transform4 r;
        r.rotationByZ(angleDeg);
        apply(r);
    }
    void trans(float x, float y, float z) {
        Transform4 t;
        t.translate(x, y, z);
        apply(t);
    }
    void apply(const Transform4& step) {
        constexpr double belowBlock = 0.0;
        std::array<std::array<double, 3>, 3> r;
#pragma GCC unroll 3
        for (std::size_t i = 0; i < 3; ++i) {
#pragma GCC unroll 3
            for (std::size_t j = 0; j < 3; ++j) {
                float sum = 0.0f;
                sum = static_cast<float>(static_cast<double>(sum) + step.get(i, 0) * d[0][j]);
                sum = static_cast<float>(static_cast<double>(sum) + step.get(i, 1) * d[1][j]);
                sum = static_cast<float>(static_cast<double>(sum) + step.get(i, 2) * d[2][j]);
                r[i][j] = static_cast<float>(static_cast<double>(sum) + step.get(i, 3) * belowBlock);
            }
        }
        d = r;
    }
    double get(std::size_t i, std::size_t j) const { return d[i][j]; }

private:
    std::array<std::array<double, 3>, 3> d;
};

// Both legs share every step but the hip's side, its first tilt and the sign
// of the hip roll; the segment offsets are not mirrored. On the whole chain the
// points are taken into `out` (taking a point leaves the chain as it is); on the
// rotation block only the foot rotation is worked out, and `out` is not read.
template <typename Chain>
Vector setLeg(bool right, bool type1, double yawPitch, double roll, double hipPitch, double knee,
              double anklePitch, double ankleRoll, const LegPoints* out) {
    constexpr bool withPoints = std::is_same_v<Chain, WholeChain>;

    Chain m(hipStart(right));
    m.rotateZ(static_cast<float>(90.0 - yawPitch));
    m.apply(fixedRotationX<90>());
    if (type1) {
        m.trans(0.0f, 0.0f, -0.01832f);
    }
    m.rotateZ(static_cast<float>(right ? 45.0 - roll : -roll - 45.0));
    m.apply(fixedRotationX<-90>());
    if constexpr (withPoints) {
        out->thigh = pointAt(m.transform(), 0.0f, 0.0f, 0.0f);
        out->upLeg = pointAt(m.transform(), -0.04f, 0.01f, 0.0f);
    }

    m.rotateZ(static_cast<float>(hipPitch));
    if (type1) {
        m.trans(-0.10168f, 0.0f, 0.0f);
    } else {
        m.trans(-0.12f, 0.005f, 0.0f);
    }
    if constexpr (withPoints) {
        out->knee = pointAt(m.transform(), 0.0f, 0.0f, 0.0f);
        out->loLeg = pointAt(m.transform(), -0.045f, 0.01f, 0.0f);
    }

    m.rotateZ(static_cast<float>(knee));
    if (type1) {
        m.trans(-0.09996332f, 0.0f, 0.0f);
    } else {
        m.trans(-0.1f, 0.005f, 0.0f);
    }
    if constexpr (withPoints) {
        out->ankle = pointAt(m.transform(), 0.0f, 0.0f, 0.0f);
    }

    m.rotateZ(static_cast<float>(anklePitch));
    m.apply(fixedRotationX<90>());
    m.rotateZ(static_cast<float>(-ankleRoll));
    if constexpr (withPoints) {
        out->foot = pointAt(m.transform(), -0.04f, 0.0f, 0.03f);
        out->end = pointAt(m.transform(), 0.0f, 0.0f, 0.0f);
    }

    // Foot frame against the torso as roll, pitch and yaw (z-y-x order); all
    // three are 0 when every angle is 0.
    m.apply(fixedRotationY<-90>());
    m.apply(fixedRotationZ<180>());
    const double c00 = m.get(0, 0);
    const double c10 = m.get(1, 0);
    const double c20 = m.get(2, 0);
    const double c21 = m.get(2, 1);
    const double c22 = m.get(2, 2);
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
    rightLegRotation =
        setLeg<WholeChain>(true, configuredRobotType() == kRobotType1, a0, a1, a2, a3, a4, a5, &points);
}

void ForwardKinematic::setLeftLeg(double b0, double b1, double b2, double b3, double b4, double b5) {
    const LegPoints points{leftthigh, leftUpLeg, leftKnee, leftLoLeg, leftankle, leftFoot, leftLeg};
    leftLegRotation =
        setLeg<WholeChain>(false, configuredRobotType() == kRobotType1, b0, b1, b2, b3, b4, b5, &points);
}

Vector ForwardKinematic::legRotation(bool right, double j1, double j2, double j3, double j4, double j5,
                                     double j6) {
    return legRotation(right, configuredRobotType(), j1, j2, j3, j4, j5, j6);
}

Vector ForwardKinematic::legRotation(bool right, int robotType, double j1, double j2, double j3, double j4,
                                     double j5, double j6) {
    return setLeg<BlockChain>(right, robotType == kRobotType1, j1, j2, j3, j4, j5, j6, nullptr);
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
