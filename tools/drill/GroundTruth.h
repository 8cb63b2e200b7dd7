#pragma once

#include "drill/Environment.h"
#include "drill/SceneGraph.h"

#include "Utilities/Types.h"

#include <optional>
#include <string_view>

namespace drill {

// A robot's torso in the server's field frame (the left team's view: x towards the right goal).
struct TorsoPose {
    float x = 0.0f;        // m
    float y = 0.0f;        // m
    float z = 0.0f;        // m, height of the torso's centre
    float heading = 0.0f;  // degrees in [-180, 180], 0 facing +x, counter-clockwise
    float upright = 0.0f;  // the torso's up axis against the vertical: 1 standing, 0 lying
    int type = -1;         // robot type of its body mesh
};

// A foot body in the server's field frame: the centre of its box (0.16 m long, 0.08 m wide) and the
// way its toes point.
struct FootPose {
    float x = 0.0f;        // m
    float y = 0.0f;        // m
    float z = 0.0f;        // m
    float heading = 0.0f;  // degrees in [-180, 180], 0 pointing along +x, counter-clockwise
};

struct Feet {
    FootPose left;
    FootPose right;
};

struct BallPosition {
    float x = 0.0f;  // m
    float y = 0.0f;  // m
    float z = 0.0f;  // m
};

// The field's ground truth from the monitor stream: the game's environment and the scene graph.
class GroundTruth {
public:
    // One monitor message: its environment list, (RSG 0 1) and a full scene, or (RDS 0 1) and a
    // diff. False, with nothing changed, when the message is neither.
    bool read(std::string_view message);

    const Environment& environment() const { return env; }
    const SceneGraph& scene() const { return graph; }

    // The node that loads models/soccerball.obj, through its transform.
    std::optional<BallPosition> ball() const;
    // The torso of the robot of that side and uniform number: the transform two levels above the
    // StaticMesh that loads models/naobody<type>.obj with matLeft or matRight and matNum<n>.
    std::optional<TorsoPose> torso(TeamSide side, int uniformNumber) const;
    // That robot's feet: the transforms above the first models/lfoot.obj and models/rfoot.obj of
    // the robot's node (the parent of its torso transform); a toe, where the type has one, comes
    // after its foot.
    std::optional<Feet> feet(TeamSide side, int uniformNumber) const;

private:
    struct Body {
        int torso = -1;  // the index of the robot's torso transform node; -1: not in the scene
        int type = -1;
    };
    Body body(TeamSide side, int uniformNumber) const;

    Environment env;
    SceneGraph graph;
};

}  // namespace drill
