// Centre of mass of the whole body from the analytical model's chains: each
// link's centre sits at a fixed offset in a fixed rotation of the frame after
// its joint, weighted by the link's mass.

#include <array>
#include <stdexcept>
#include <string>

#include "Kinematics/AnalyticChains.h"
#include "Kinematics/AnalyticKinematics.h"

using kinematics::DHLink;

namespace {

// One row per joint, in the order of the matching link table. The rotation is borrowed from a
// member of the model, not owned, so a row must not outlive that object.
struct LinkMass {
    const Transform* rotation;  // nullptr: no fixed rotation
    double cx, cy, cz;          // centre offset, mm
    double mass;                // kg
};

constexpr double kTorsoMass = 1.03948;                             // kg
constexpr std::array<double, 3> kTorsoCentre{-4.15, 0.07, 42.58};  // mm
constexpr double kInverseTotalMass = 0.20496003279360528;          // 1 / 4.879 kg

// The mass-weighted link centres of one chain, summed link by link.
template <std::size_t N>
std::array<double, 3> chainSum(double baseX, double baseY, double baseZ, const std::array<DHLink, N>& links,
                               const std::array<LinkMass, N>& masses, std::span<const double> angles) {
    std::array<double, 3> sum{};
    Transform chain;
    makeTranslation(chain, baseX, baseY, baseZ);
    for (std::size_t k = 0; k < N; ++k) {
        // Carries the frame on from joint to joint, so a link's centre depends on its own angle
        // and on those of the joints before it.
        chain.fast_mult(kinematics::linkTransform(links[k], angles[k]));
        // Works on a copy: the fixed rotation and the centre offset belong to this link alone and
        // would shift every later link if they went into chain.
        Transform centre = chain;
        if (masses[k].rotation != nullptr) {
            centre.fast_mult(*masses[k].rotation);
        }
        Transform offset;
        makeTranslation(offset, masses[k].cx, masses[k].cy, masses[k].cz);
        centre.fast_mult(offset);
        for (int i = 0; i < 3; ++i) {
            // Adds kg times mm. The head's first row lies at z = 126.5 - 25.56 = 100.94 for any
            // yaw and adds 0.0593 * 100.94 = 5.99.
            sum[static_cast<std::size_t>(i)] += masses[k].mass * centre.B(i);
        }
    }
    return sum;
}

}  // namespace

AnalyticKinematics::FKvars
AnalyticKinematics::calculateCenterOfMass(std::span<const double> allJoints) const {
    // Checked before the list is cut up below, since subspan and the span's index operator do no
    // bounds check that could be relied on.
    if (allJoints.size() != kBodyJoints) {
        throw std::invalid_argument("AnalyticKinematics::calculateCenterOfMass needs " +
                                    std::to_string(kBodyJoints) + " joint angles, got " +
                                    std::to_string(allJoints.size()));
    }

    // The last row of the head, the left arm and both legs reuses the end rotation of the forward
    // chain, so changing that rotation also moves these centres.
    const std::array<LinkMass, 2> head{{
        {nullptr, -0.02, 0.17, -25.56, 0.0593},
        {&RotHead, 1.2, -0.84, 53.53, 0.52065},
    }};
    const std::array<LinkMass, 5> leftArm{{
        {&RotLHshouldP, -1.78, -24.96, 0.18, 0.06996},
        {&RotLHshoulR, 18.85, 5.77, 0.65, 0.12309},
        {&RotLHelbowY, -25.6, -0.01, -0.19, 0.05971},
        {&RotLHelbowR, 25.56, -2.81, 0.76, 0.07761},
        {&RotLArm, 34.34, -0.88, 3.08, 0.18533},
    }};
    const std::array<LinkMass, 6> leftLeg{{
        {&RotLLhipYP, -7.66, -12.0, 27.17, 0.07117},
        {&RotLLhipR, -16.49, 0.29, -4.75, 0.1353},
        {&RotLLallPitchs, 1.32, 2.35, -53.52, 0.39421},
        {&RotLLallPitchs, 4.22, 2.52, -48.68, 0.29159},
        {&RotLLallPitchs, 1.42, 0.28, 6.38, 0.13892},
        {&RotLLeg, 25.4, 3.32, -32.41, 0.16175},
    }};
    // Mirror of the left leg: same masses, x and z, with y negated in each row.
    const std::array<LinkMass, 6> rightLeg{{
        {&RotRLhipYP, -7.66, 12.0, 27.17, 0.07117},
        {&RotRLhipR, -16.49, -0.29, -4.75, 0.1353},
        {&RotRLallPitchs, 1.32, -2.35, -53.52, 0.39421},
        {&RotRLallPitchs, 4.22, -2.52, -48.68, 0.29159},
        {&RotRLallPitchs, 1.42, -0.28, 6.38, 0.13892},
        {&RotRLeg, 25.4, -3.32, -32.41, 0.16175},
    }};
    // Not a pure mirror of the left arm: the fourth row has its own x, z and mass, and the last
    // two rows keep the sign of y and differ in their rotation.
    const std::array<LinkMass, 5> rightArm{{
        {&RotRHshouldP, -1.78, 24.96, 0.18, 0.06996},
        {&RotRHshoulR, 18.85, -5.77, 0.65, 0.12309},
        {&RotRHelbowY, -25.6, 0.01, -0.19, 0.05971},
        {&RotRHelbowR, 25.52, -2.81, 0.9, 0.07778},
        {&RotRHwristY, 34.34, -0.88, 3.08, 0.18533},
    }};

    // Each chain is summed on its own and the five sums are added to the torso's share.
    const auto j = allJoints;
    // The slices have to follow the documented joint order without gaps: 2 + 5 + 6 + 6 + 5 = 24.
    // The base offsets repeat those of TBaseHead, TBaseLArm, TBaseLLeg, TBaseBRLeg and TBaseRArm
    // and must stay equal to them.
    const std::array<std::array<double, 3>, 5> chains{
        chainSum(0.0, 0.0, 126.5, kinematics::kHeadLinks, head, j.subspan(0, 2)),
        chainSum(0.0, 113.0, 100.0, kinematics::kLeftArmLinks, leftArm, j.subspan(2, 5)),
        chainSum(0.0, 55.0, -115.0, kinematics::kLeftLegLinks, leftLeg, j.subspan(7, 6)),
        chainSum(0.0, -55.0, -115.0, kinematics::kRightLegLinks, rightLeg, j.subspan(13, 6)),
        chainSum(0.0, -113.0, 100.0, kinematics::kRightArmLinks, rightArm, j.subspan(19, 5)),
    };
    // Starts from the torso, which no joint moves: its z share is 1.03948 * 42.58 = 44.26 kg mm.
    std::array<double, 3> total{kTorsoMass * kTorsoCentre[0], kTorsoMass * kTorsoCentre[1],
                                kTorsoMass * kTorsoCentre[2]};
    for (const auto& chain : chains) {
        for (std::size_t i = 0; i < 3; ++i) {
            total[i] += chain[i];
        }
    }

    // A centre of mass has no orientation, so the three angles keep their default 0.
    FKvars r;
    r.pointX = total[0] * kInverseTotalMass;
    r.pointY = total[1] * kInverseTotalMass;
    r.pointZ = total[2] * kInverseTotalMass;
    return r;
}
