#pragma once

// Stand-in for the body controller: it binds the 24 joints and commands speed 0 on each.

#include <array>

class Command;
class Joint;
class WorldModel;

class BodyController {
public:
    void setWorldModel(WorldModel* worldModel) { WM = worldModel; }
    // Binds every controller to the self model's joint of the same place.
    void bindJoints(WorldModel& worldModel);
    // Start of a cycle: every controller takes its newly sensed angle.
    void adjustJoints() {}
    // (lae1 s)(rae1 s)...(lae4 s)(rae4 s)(lle1 s)(rle1 s)...(lle7 s)(rle7 s)(he1 s)(he2 s)
    void makeCommand(Command& command) const;

private:
    WorldModel* WM = nullptr;
    std::array<std::array<const Joint*, 4>, 2> hand{};
    std::array<std::array<const Joint*, 7>, 2> leg{};
    std::array<const Joint*, 2> head{};
};
