// Cost of the kinematics the gaits run every cycle: both legs are solved with
// the sole-levelling solver (which runs a forward-kinematics pass of its own),
// the kicks and the dive go through the analytical model. Heap allocations
// inside the timed loop are reported per iteration (expected: none).
#include <benchmark/benchmark.h>

#include <array>

#include "BenchSupport.h"
#include "Kinematics/AnalyticKinematics.h"
#include "Kinematics/ForwardKinematic.h"
#include "Kinematics/InverseKinematic.h"

namespace {

// The solvers and the forward chains read only the robot type.
void configureRobotType(int type) { configureAgent(9, "Bench", type); }

// A mid-step pose: ankle raised and forward, torso lowered.
const Vector kTorso(0.0f, 0.0f, -20.0f);  // mm
const Vector kAnkle(25.0f, 5.0f, 30.0f);  // mm

void BM_ForwardKinematicBothLegs(benchmark::State& state) {
    configureRobotType(0);
    ForwardKinematic fk;
    double hipPitch = 30.0;  // degrees
    measured(state, [&] {
        benchmark::DoNotOptimize(hipPitch);
        fk.setRightLeg(-5.0, 3.0, hipPitch, -60.0, 30.0, -3.0);
        fk.setLeftLeg(-5.0, -3.0, hipPitch, -60.0, 30.0, 3.0);
        benchmark::DoNotOptimize(fk);
    });
}
BENCHMARK(BM_ForwardKinematicBothLegs);

void BM_ForwardKinematicWholeBody(benchmark::State& state) {
    configureRobotType(0);
    ForwardKinematic fk;
    double angle = 20.0;  // degrees
    measured(state, [&] {
        benchmark::DoNotOptimize(angle);
        fk.setRightLeg(-5.0, 3.0, angle, -60.0, 30.0, -3.0);
        fk.setLeftLeg(-5.0, -3.0, angle, -60.0, 30.0, 3.0);
        fk.setRightHand(-90.0, angle, 0.0, 30.0);
        fk.setLeftHand(-90.0, angle, 0.0, -30.0);
        fk.setHead(angle, -10.0);
        benchmark::DoNotOptimize(fk);
    });
}
BENCHMARK(BM_ForwardKinematicWholeBody);

void BM_LegSolver(benchmark::State& state) {
    configureRobotType(0);
    const InverseKinematic ik;
    InverseKinematic::LegAngles theta{};
    Vector ankle = kAnkle;
    measured(state, [&] {
        benchmark::DoNotOptimize(ankle);
        ik.legSolver(kTorso, ankle, theta);
        benchmark::DoNotOptimize(theta);
    });
}
BENCHMARK(BM_LegSolver);

// What a gait does every cycle: both legs with a hip yaw-pitch.
void BM_LegSolverWith1BothLegs(benchmark::State& state) {
    configureRobotType(0);
    const InverseKinematic ik;
    std::array<InverseKinematic::LegAngles, 2> theta{};
    Vector ankle = kAnkle;
    measured(state, [&] {
        benchmark::DoNotOptimize(ankle);
        ik.legSolverWith1(kTorso, ankle, theta[0], true, 10.0);
        ik.legSolverWith1(kTorso, Vector(-10.0f, 0.0f, 0.0f), theta[1], false, 0.0);
        benchmark::DoNotOptimize(theta);
    });
}
BENCHMARK(BM_LegSolverWith1BothLegs);

void BM_AnalyticLegSolver(benchmark::State& state) {
    const InverseKinematic ik;
    InverseKinematic::LegAngles theta{};
    const InverseKinematic::SensedLeg sensed{};
    Vector ankle = kAnkle;
    measured(state, [&] {
        benchmark::DoNotOptimize(ankle);
        const bool found = ik.legSolver(kTorso, ankle, theta, false, sensed, 0.0, 0.0, 0.1);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(theta);
    });
}
BENCHMARK(BM_AnalyticLegSolver);

void BM_AnalyticInverseLeftLeg(benchmark::State& state) {
    const AnalyticKinematics model;
    Transform target;
    model.forwardLeftLeg(target, -0.2, 0.05, -0.5, 1.0, -0.5, -0.05);
    measured(state, [&] {
        benchmark::DoNotOptimize(target);
        auto solutions = model.inverseLeftLeg(target);
        benchmark::DoNotOptimize(solutions);
    });
}
BENCHMARK(BM_AnalyticInverseLeftLeg);

void BM_AnalyticCenterOfMass(benchmark::State& state) {
    const AnalyticKinematics model;
    std::array<double, AnalyticKinematics::kBodyJoints> joints{};
    joints[9] = -0.4;
    measured(state, [&] {
        benchmark::DoNotOptimize(joints);
        auto com = model.calculateCenterOfMass(joints);
        benchmark::DoNotOptimize(com);
    });
}
BENCHMARK(BM_AnalyticCenterOfMass);

}  // namespace
