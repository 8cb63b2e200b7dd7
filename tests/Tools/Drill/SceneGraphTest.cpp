#include "drill/SceneGraph.h"

#include <gtest/gtest.h>

#include <string>

using drill::SceneGraph;
using drill::SceneNode;

namespace {

// Two bodies and a light, as the server lists them: a transform with a mesh below it, a bare
// transform, and a node without a transform.
constexpr const char* kFull =
    "((nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 -1 2 3 1)"
    "(nd StaticMesh (setVisible 1) (load models/soccerball.obj) (sSc 0.042 0.042 0.042)"
    "(resetMaterials soccerball_rcs-soccerball.png)))"
    "(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1))"
    "(nd Light (setDiffuse 1 1 1 1)))";

const SceneNode& child(const SceneGraph& graph, int parent, int index) {
    int node = graph.nodes()[static_cast<std::size_t>(parent)].firstChild;
    for (int i = 0; i < index; ++i)
        node = graph.nodes()[static_cast<std::size_t>(node)].nextSibling;
    return graph.nodes()[static_cast<std::size_t>(node)];
}

float translationX(const SceneNode& node) { return node.transform[12]; }

}  // namespace

TEST(SceneGraph, AFullSceneBuildsTheTree) {
    SceneGraph graph;
    graph.readFull(kFull);
    ASSERT_EQ(graph.nodes().size(), 5u);  // the root and four nodes
    const SceneNode& ball = child(graph, SceneGraph::root, 0);
    EXPECT_TRUE(ball.hasTransform);
    EXPECT_FLOAT_EQ(ball.transform[12], -1.0f);
    EXPECT_FLOAT_EQ(ball.transform[13], 2.0f);
    EXPECT_FLOAT_EQ(ball.transform[14], 3.0f);
    const SceneNode& mesh = graph.nodes()[static_cast<std::size_t>(ball.firstChild)];
    EXPECT_EQ(mesh.mesh, "models/soccerball.obj");
    EXPECT_EQ(mesh.materials, "soccerball_rcs-soccerball.png");
    EXPECT_FALSE(mesh.hasTransform);
    EXPECT_FLOAT_EQ(translationX(child(graph, SceneGraph::root, 1)), 4.0f);
    EXPECT_FALSE(child(graph, SceneGraph::root, 2).hasTransform);

    // a new full scene replaces the old one
    graph.readFull("((nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 7 0 0 1)))");
    ASSERT_EQ(graph.nodes().size(), 2u);
    EXPECT_FLOAT_EQ(translationX(child(graph, SceneGraph::root, 0)), 7.0f);
}

// A diff walks the tree's shape; an empty (nd) leaves its node and everything below it.
TEST(SceneGraph, ADiffOverwritesTheTransformsItCarriesByPosition) {
    struct Case {
        const char* diff;
        float first;  // translation x of the first and second top-level nodes afterwards
        float second;
        int mismatches;
    };
    const Case cases[] = {
        {"((nd(nd StaticMesh))(nd)(nd))", -1.0f, 4.0f, 0},
        {"((nd)(nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 9 5 6 1))(nd))", -1.0f, 9.0f, 0},
        {"((nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 8 2 3 1)(nd StaticMesh))(nd))", 8.0f, 4.0f, 0},
        // a short diff stops where it ends
        {"((nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 8 2 3 1)", 8.0f, 4.0f, 0},
        // a transform that does not read whole is not taken
        {"((nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 8 2 3))(nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 nan 5 6 1)))", -1.0f,
         4.0f, 0},
        // nodes the tree does not have are passed over, with what they carry
        {"((nd(nd)(nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 8 2 3 1)))(nd)(nd)(nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 8 2 3 "
         "1)))",
         -1.0f, 4.0f, 2},
    };
    for (const Case& c : cases) {
        SceneGraph graph;
        graph.readFull(kFull);
        graph.applyDiff(c.diff);
        EXPECT_FLOAT_EQ(translationX(child(graph, SceneGraph::root, 0)), c.first) << c.diff;
        EXPECT_FLOAT_EQ(translationX(child(graph, SceneGraph::root, 1)), c.second) << c.diff;
        EXPECT_EQ(graph.mismatches(), c.mismatches) << c.diff;
        EXPECT_EQ(graph.nodes().size(), 5u) << c.diff;
    }
}

TEST(SceneGraph, ADiffBeforeAnyFullSceneChangesNothing) {
    SceneGraph graph;
    graph.applyDiff("((nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 8 2 3 1)))");
    EXPECT_EQ(graph.nodes().size(), 1u);
    EXPECT_EQ(graph.mismatches(), 1);
}
