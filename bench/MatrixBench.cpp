// Cost of the 4x4 transform operations that the forward kinematics and the
// world model run dozens of times per cycle, with the heap allocations made
// inside the timed loop (expected: none).
#include <benchmark/benchmark.h>

#include "Mathematics/Degree.h"
#include "Mathematics/Matrix.h"
#include "Mathematics/Vector.h"
#include "Utilities/Logger.h"
#include "Utilities/Names.h"
#include "BenchSupport.h"

namespace {

using Matrix4 = Matrix<4, 4>;

Matrix4 sampleTransform() {
    Matrix4 m;
    m.identityMatrix();
    m.rotateX(12.5f);
    m.rotateY(-30);
    m.rotateZ(47);
    m.trans(0.05f, -0.1f, 0.3f);
    return m;
}

void BM_MatrixProduct4x4(benchmark::State& state) {
    Matrix4 a = sampleTransform();
    const Matrix4 b = sampleTransform().inverseMatrix();
    measured(state, [&] {
        benchmark::DoNotOptimize(a);
        Matrix4 p = a * b;
        benchmark::DoNotOptimize(p);
    });
}
BENCHMARK(BM_MatrixProduct4x4);

void BM_MatrixRotateZ(benchmark::State& state) {
    Matrix4 m = sampleTransform();
    float angle = 1.5f;
    measured(state, [&] {
        benchmark::DoNotOptimize(angle);
        m.rotateZ(angle);
        benchmark::DoNotOptimize(m);
    });
}
BENCHMARK(BM_MatrixRotateZ);

// One limb chain as the forward kinematics builds it: six joints, each a
// translation and a rotation applied on the left.
void BM_MatrixLegChain(benchmark::State& state) {
    measured(state, [&] {
        Matrix4 m;
        m.identityMatrix();
        for (int joint = 0; joint < 6; ++joint) {
            m.trans(0.0f, 0.055f, -0.1f);
            m.rotateY(10.0f * static_cast<float>(joint));
        }
        benchmark::DoNotOptimize(m);
    });
}
BENCHMARK(BM_MatrixLegChain);

void BM_MatrixInverse(benchmark::State& state) {
    const Matrix4 m = sampleTransform();
    measured(state, [&] {
        Matrix4 inverse = m.inverseMatrix();
        benchmark::DoNotOptimize(inverse);
    });
}
BENCHMARK(BM_MatrixInverse);

void BM_MatrixTimesVector(benchmark::State& state) {
    const Matrix4 m = sampleTransform();
    Vector v(1.5f, -2.0f, 0.25f);
    measured(state, [&] {
        benchmark::DoNotOptimize(v);
        Vector r = m * v;
        benchmark::DoNotOptimize(r);
    });
}
BENCHMARK(BM_MatrixTimesVector);

void BM_SphericalVector(benchmark::State& state) {
    double distance = 4.2;
    measured(state, [&] {
        benchmark::DoNotOptimize(distance);
        Vector v(distance, 37.5, -12.25, SPHERICAL);
        benchmark::DoNotOptimize(v);
    });
}
BENCHMARK(BM_SphericalVector);

void BM_NormalizeAngle(benchmark::State& state) {
    float angle = 1234.5f;
    measured(state, [&] {
        benchmark::DoNotOptimize(angle);
        float n = Degree::normalizeAngle(angle);
        benchmark::DoNotOptimize(n);
    });
}
BENCHMARK(BM_NormalizeAngle);

void BM_PlayModeFromName(benchmark::State& state) {
    const std::string_view text = "free_kick_right)) (hear 0.0 self x)";
    measured(state, [&] {
        PlayMode mode = getPlayModeFormStr(text);
        benchmark::DoNotOptimize(mode);
    });
}
BENCHMARK(BM_PlayModeFromName);

// A log line to a name that was never registered: a registry search and a test.
void BM_LogToUnregisteredName(benchmark::State& state) {
    measured(state, [&] { logger["NotRegistered"] << "TAB !!!! " << 0.5 << std::endl; });
}
BENCHMARK(BM_LogToUnregisteredName);

}  // namespace
