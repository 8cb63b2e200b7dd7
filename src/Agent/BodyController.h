#pragma once

#include <array>

#include "Agent/JointController.h"
#include "Mathematics/Matrix.h"

class Command;
class WorldModel;

// The 24 joint controllers of the body: arms 2 x 4, legs 2 x 7, head 2.
// Limb tables are indexed [side][joint number - 1], side 0 (false) left and
// 1 (true) right; joint numbers count from 1.
class BodyController {
public:
    static constexpr int kHandJoints = 4;
    static constexpr int kLegJoints = 7;
    static constexpr int kHeadJoints = 2;

    // Part numbers of setJoint, fastSetJoint and rotateJoint.
    static constexpr int kHeadPart = 0;
    static constexpr int kArmPart = 1;
    static constexpr int kLegPart = 2;

    BodyController() = default;

    void setWorldModel(WorldModel* worldModel) { WM = worldModel; }
    [[nodiscard]] WorldModel* getWorldModel() const { return WM; }
    // Binds every controller to the self model's joint of the same place.
    void bindJoints(WorldModel& worldModel);

    // Start of a cycle: every controller takes its newly sensed angle.
    void adjustJoints();
    // Appends the 24 speed commands to the message:
    // (lae1 s)(rae1 s)...(lae4 s)(rae4 s)(lle1 s)(rle1 s)...(lle7 s)(rle7 s)(he1 s)(he2 s).
    void makeCommand(Command& command) const;

    // Drive the joint chosen by part (head, arm, leg), joint number and side.
    // An unknown part, or a joint number outside the limb, does nothing and
    // returns true.
    bool setJoint(int part, int index, bool side, float target, float gain, float error);
    bool fastSetJoint(int part, int index, bool side, float target);
    bool rotateJoint(int part, int index, bool side, float speed);

    // The controller of part, joint number and side; nullptr when there is none.
    [[nodiscard]] JointController* getController(int part, int index, bool side);

    // Controllers by joint number; the number must lie within the limb.
    JointController& getHandController(bool side, int jointNo) { return handController[side][jointNo - 1]; }
    JointController& getLegController(bool side, int jointNo) { return legController[side][jointNo - 1]; }
    JointController& getHeadController(int jointNo) { return headController[jointNo - 1]; }
    [[nodiscard]] const JointController& getHandController(bool side, int jointNo) const {
        return handController[side][jointNo - 1];
    }
    [[nodiscard]] const JointController& getLegController(bool side, int jointNo) const {
        return legController[side][jointNo - 1];
    }
    [[nodiscard]] const JointController& getHeadController(int jointNo) const {
        return headController[jointNo - 1];
    }

    // A pose per arm and per leg, kept for the skills; nothing reads them back.
    Matrix<4, 4>& getHandPose(bool side) { return hand[side]; }
    Matrix<4, 4>& getLegPose(bool side) { return leg[side]; }
    [[nodiscard]] const Matrix<4, 4>& getHandPose(bool side) const { return hand[side]; }
    [[nodiscard]] const Matrix<4, 4>& getLegPose(bool side) const { return leg[side]; }

private:
    WorldModel* WM = nullptr;
    std::array<std::array<JointController, kHandJoints>, 2> handController{};
    std::array<std::array<JointController, kLegJoints>, 2> legController{};
    std::array<JointController, kHeadJoints> headController{};
    std::array<Matrix<4, 4>, 2> hand{};  // new matrices: zeros with element (3, 3) = 1
    std::array<Matrix<4, 4>, 2> leg{};
};
