#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// One node of the server's scene graph as the monitor port describes it.
struct SceneNode {
    int parent = -1;  // -1 for the root, which stands for the scene list itself
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
    bool hasTransform = false;
    // (SLT m0 ... m15): column-major 4x4, translation in m12 m13 m14 (m)
    std::array<float, 16> transform{};
    std::string mesh;       // what the node loads, such as models/naobody0.obj
    std::string materials;  // its resetMaterials list, blank-separated
};

// The scene graph of the monitor stream. A full scene builds the tree; a diff scene walks the
// same shape, an unchanged node being an empty (nd), and overwrites the transforms it carries.
class SceneGraph {
public:
    SceneGraph();

    // The scene list that follows (RSG 0 1): replaces the tree.
    void readFull(std::string_view scene);
    // The scene list that follows (RDS 0 1): matched to the tree by position. A node the tree
    // does not have is passed over and counted as a mismatch.
    void applyDiff(std::string_view scene);

    const std::vector<SceneNode>& nodes() const { return tree; }
    static constexpr int root = 0;
    int mismatches() const { return mismatchCount; }

private:
    int addChild(int parent);

    std::vector<SceneNode> tree;
    int mismatchCount = 0;
};

}  // namespace drill
