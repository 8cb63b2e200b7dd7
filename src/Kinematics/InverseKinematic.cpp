#include "Kinematics/InverseKinematic.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <iostream>

#include "Kinematics/AnalyticKinematics.h"
#include "Kinematics/FixedRotations.h"
#include "Kinematics/ForwardKinematic.h"
#include "Kinematics/RobotType.h"
#include "Kinematics/SafeTrig.h"
#include "Mathematics/Matrix.h"

using kinematics::safeAcos;
using kinematics::safeAsin;

namespace {

// The geometric solvers convert radians to degrees with this short pi.
constexpr double kSolverPi = 3.1415;
// The analytical solver converts with the full 180 / pi.
constexpr double kAnalyticRadToDeg = 57.29577951308232;

// Leg geometry of one robot type, millimetres.
struct LegGeometry {
    Vector thigh;     // its length is the thigh length
    Vector shank;     // its length is the shank length
    Vector hipRoll;   // torso + this: the hip point of the hip roll
    Vector hipPitch;  // torso + this: the hip point the leg length is measured from
};

constexpr int kRobotType1 = 1;
constexpr int kRobotType3 = 3;

LegGeometry geometryOf(int robotType) {
    switch (robotType) {
    case kRobotType1:
        return {{5.0f, 0.0f, -101.68f},
                {0.0f, 0.0f, -118.32f},
                {-10.0f, 55.0f, -115.0f},
                {-10.0f, 55.0f, -133.32f}};
    case kRobotType3:
        return {{5.0f, 0.0f, -92.13158f},
                {0.0f, 0.0f, -127.86842f},
                {-10.0f, 72.95414f, -115.0f},
                {-10.0f, 72.95414f, -142.86842f}};
    default:
        return {
            {5.0f, 0.0f, -120.0f}, {0.0f, 0.0f, -100.0f}, {-10.0f, 55.0f, -115.0f}, {-10.0f, 55.0f, -115.0f}};
    }
}

// The ankle input is relative to the straight-hanging ankle, the same for every type.
const Vector kAnkleShift(-5.0f, 55.0f, -335.0f);  // mm

// Subtracted from the result (degrees); they sum to -0.000001, so hip pitch +
// knee + ankle pitch stays 0 and the sole stays level.
constexpr std::array<double, 7> kInitAng{0.0, 0.0, 0.0, -0.217967, 0.476474, -0.258508, 0.0};

// A hip point less than this above the ankle after the yaw-pitch mapping is
// reported on standard output.
constexpr float kHipAboveAnkle = 0.1f;  // mm

// Hip roll, hip pitch, knee and the two ankle joints in radians, from the two
// hip points and the ankle point (all in the same frame).
void solvePlanar(const Vector& hipRollPoint, const Vector& hipPitchPoint, const Vector& ankle, double L1,
                 double L2, InverseKinematic::LegAngles& theta) {
    const Vector Pdelta = hipRollPoint - ankle;
    theta[2] = -std::atan(static_cast<double>(Pdelta.y / Pdelta.z));  // float division
    const Vector V = hipPitchPoint - ankle;
    const double dis = V.getLength();
    theta[4] = safeAcos((L2 * L2 + L1 * L1 - dis * dis) / (2.0 * L1 * L2)) - kSolverPi;
    const double alpha = safeAsin(V.x / dis);
    const double beta = safeAcos((dis * dis + L1 * L1 - L2 * L2) / (2.0 * dis * L1));
    theta[3] = beta - alpha;
    theta[5] = -theta[4] - theta[3];
    theta[6] = -theta[2];
}

void toDegrees(InverseKinematic::LegAngles& theta, std::size_t first) {
    for (std::size_t i = first; i <= 6; ++i) {
        theta[i] = theta[i] * 180.0 / kSolverPi - kInitAng[i];
    }
}

// The net map of the hip yaw-pitch: a rotation about (0, 1, +-1)/sqrt(2),
// built as the chain of the forward kinematics' hip and read in its axes.
Vector mapped(const Matrix<4, 4>& frame, const Vector& p) {
    const Vector q = frame * p;
    return Vector(q.y, q.z, q.x);
}

// The first step of the yaw-pitch frame, the hip's tilt, which no angle changes: built once per
// side, as identity.rotateX(45) (right) or rotateX(135) (left) builds it.
const Matrix<4, 4>& hipTilt(bool right) {
    static const std::array<Matrix<4, 4>, 2> tilt = [] {
        std::array<Matrix<4, 4>, 2> t;
        for (const bool r : {false, true}) {
            Matrix<4, 4>& m = t[r ? 1 : 0];
            m.identityMatrix();
            m.rotateX(r ? 45.0f : 135.0f);  // degrees
        }
        return t;
    }();
    return tilt[right ? 1 : 0];
}

// The frame of the hip yaw-pitch for the turn about z of angleDeg that it starts with. A gait keeps
// its yaw-pitch over many cycles, so each side keeps the frame of its last angle and builds it
// again only for another one.
const Matrix<4, 4>& yawPitchFrame(bool right, float angleDeg) {
    struct Built {
        bool valid = false;
        std::uint32_t angleBits = 0;
        Matrix<4, 4> frame;
    };
    static std::array<Built, 2> last;
    Built& built = last[right ? 1 : 0];
    const auto bits = std::bit_cast<std::uint32_t>(angleDeg);
    if (!built.valid || built.angleBits != bits) {
        Matrix<4, 4> frame = hipTilt(right);
        frame.rotateZ(angleDeg);
        frame = kinematics::fixedRotationX<90>() * frame;
        frame = (right ? kinematics::fixedRotationZ<45>() : kinematics::fixedRotationZ<-45>()) * frame;
        frame = kinematics::fixedRotationX<-90>() * frame;
        built = {true, bits, frame};
    }
    return built.frame;
}

}  // namespace

void InverseKinematic::legSolver(const Vector& torso, const Vector& ankle, LegAngles& theta) const {
    const Vector A = ankle + kAnkleShift;
    const LegGeometry g = geometryOf(configuredRobotType());
    theta[0] = 0.0;
    theta[1] = 0.0;
    solvePlanar(torso + g.hipRoll, torso + g.hipPitch, A, g.thigh.getLength(), g.shank.getLength(), theta);
    toDegrees(theta, 1);
}

void InverseKinematic::legSolverWith1(const Vector& torso, const Vector& ankle, LegAngles& theta, bool side,
                                      double eng1) const {
    const bool right = side;
    theta[0] = 0.0;
    theta[1] = eng1;

    const Matrix<4, 4>& frame = yawPitchFrame(right, static_cast<float>(90.0 - eng1));

    const int robotType = configuredRobotType();
    const LegGeometry g = geometryOf(robotType);
    const Vector A = mapped(frame, ankle + kAnkleShift);
    const Vector P12 = mapped(frame, torso + g.hipRoll);
    if ((P12 - A).z < kHipAboveAnkle) {
        std::cout << " ****************************************************************\n";
    }
    solvePlanar(P12, mapped(frame, torso + g.hipPitch), A, g.thigh.getLength(), g.shank.getLength(), theta);
    toDegrees(theta, 2);

    // Level the sole again: the yaw-pitch tilts the leg, so hip roll and pitch
    // alone no longer keep the foot parallel to the torso.
    const Vector footRotation = ForwardKinematic::legRotation(right, robotType, theta[1], theta[2], theta[3],
                                                              theta[4], theta[5], theta[6]);
    theta[5] -= static_cast<float>(footRotation.y * 180.0f) / kSolverPi;
    theta[6] -= footRotation.x * 180.0 / kSolverPi;
}

bool InverseKinematic::legSolver(const Vector& torso, const Vector& ankle, LegAngles& theta, bool side,
                                 SensedLeg fll, double xRot, double yRot, double zRot) const {
    (void)fll;
    // The model's fixed transforms are built once; its operations keep no state.
    static const AnalyticKinematics model;
    constexpr float kHipSide = 55.0f;      // mm
    constexpr float kSoleHeight = 355.0f;  // mm, sole point below the torso origin
    const bool right = side;

    const float px = ankle.x - torso.x;
    const float py = (right ? ankle.y - kHipSide : ankle.y + kHipSide) - torso.y;
    const float pz = (ankle.z - kSoleHeight) - torso.z;
    const auto solutions = right ? model.inverseRightLeg(px, py, pz, xRot, yRot, zRot)
                                 : model.inverseLeftLeg(px, py, pz, xRot, yRot, zRot);
    if (solutions.empty()) {
        return false;
    }
    // Hip pitch, knee and ankle pitch turn the other way in the model.
    constexpr std::array<double, 6> kSimulatorSign{1.0, 1.0, -1.0, -1.0, -1.0, 1.0};
    const auto& first = solutions.front();
    for (std::size_t i = 0; i < first.size(); ++i) {
        theta[i + 1] = kSimulatorSign[i] * first[i] * kAnalyticRadToDeg;
    }
    return true;
}

bool InverseKinematic::legSolver(const Vector& torso, const Vector& ankle, LegAngles& theta, bool side,
                                 SensedLeg fll) const {
    return legSolver(torso, ankle, theta, side, fll, 0.0, 0.0, 0.0);
}
