/*
 * Turns monitor messages into the field's true state and locates the ball, a robot's torso and its
 * feet in it. Reading splits a message into environment, header and scene; a diff is applied to
 * the graph left by earlier messages, so a full scene has to come before it. The queries change
 * nothing: they search the nodes for a mesh name and climb to the transform above it, with torso
 * and feet both starting from the same robot lookup. No result is cached, so an answer reflects
 * the last message read.
 */
#include "drill/GroundTruth.h"

#include "Mathematics/Degree.h"
#include "WorldModel/SExpression.h"

#include <charconv>

namespace drill {

namespace {

constexpr std::string_view ballMesh = "models/soccerball.obj";
constexpr std::string_view leftFootMesh = "models/lfoot.obj";
constexpr std::string_view rightFootMesh = "models/rfoot.obj";
constexpr std::string_view bodyMeshPrefix = "models/naobody";
constexpr std::string_view bodyMeshSuffix = ".obj";
// The torso's local x axis points to the robot's right: facing +x it lies along -y.
constexpr float torsoAxisOffset = 90.0f;  // degrees

// Compares whole words between single spaces, so matNum1 is not found in "matNum10 matLeft", as a
// plain substring search would do.
bool hasWord(std::string_view words, std::string_view word) {
    std::size_t start = 0;
    while (start <= words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos)
            end = words.size();
        if (words.substr(start, end - start) == word)
            return true;
        start = end + 1;
    }
    return false;
}

// The type in models/naobody<type>.obj; -1 for any other mesh.
int bodyType(std::string_view mesh) {
    if (!mesh.starts_with(bodyMeshPrefix) || !mesh.ends_with(bodyMeshSuffix))
        return -1;
    // The prefix holds no dot, so it cannot overlap the suffix and the length cannot wrap below
    // zero. With nothing between them the view is empty and the result is -1.
    const std::string_view digits =
        mesh.substr(bodyMeshPrefix.size(), mesh.size() - bodyMeshPrefix.size() - bodyMeshSuffix.size());
    int type = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), type);
    // The whole middle part has to be a number: for "1x" parsing stops at the x, before the end,
    // and the mesh is refused.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return -1;
    return type;
}

// The transform node `levels` parents above node, or nullptr.
const SceneNode* transformAbove(const std::vector<SceneNode>& nodes, int node, int levels) {
    // A parent index below zero ends the climb early, before it could be used as an index.
    for (int i = 0; i < levels && node >= 0; ++i)
        node = nodes[static_cast<std::size_t>(node)].parent;
    if (node <= SceneGraph::root)
        return nullptr;
    const SceneNode& found = nodes[static_cast<std::size_t>(node)];
    return found.hasTransform ? &found : nullptr;
}

}  // namespace

bool GroundTruth::read(std::string_view message) {
    if (message.empty() || message.front() != '(')
        return false;
    const std::size_t envEnd = sexpr::findClose(message, 0);
    if (envEnd == std::string_view::npos)
        return false;
    const std::size_t headerStart = message.find('(', envEnd + 1);
    if (headerStart == std::string_view::npos)
        return false;
    const std::size_t headerEnd = sexpr::findClose(message, headerStart);
    if (headerEnd == std::string_view::npos)
        return false;
    sexpr::Cursor header(message.substr(headerStart, headerEnd + 1 - headerStart));
    header.enterList();
    const std::string_view kind = header.atom();
    const bool full = kind == "RSG";
    if (!full && kind != "RDS")
        return false;
    // Both members are touched only from here on, after the checks on the list ends and the header
    // kind, so a refused message leaves the previous state whole.
    env.read(message.substr(0, envEnd + 1));
    const std::string_view scene = message.substr(headerEnd + 1);
    if (full)
        graph.readFull(scene);
    else
        graph.applyDiff(scene);
    return true;
}

std::optional<BallPosition> GroundTruth::ball() const {
    const std::vector<SceneNode>& nodes = graph.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].mesh != ballMesh)
            continue;
        const SceneNode* body = transformAbove(nodes, static_cast<int>(i), 1);
        if (body == nullptr)
            return std::nullopt;
        // Elements 12 to 14 hold the translation. They are taken as field coordinates directly,
        // without multiplying in any parent's transform.
        const auto& m = body->transform;
        return BallPosition{m[12], m[13], m[14]};
    }
    return std::nullopt;
}

GroundTruth::Body GroundTruth::body(TeamSide side, int uniformNumber) const {
    if (side != SIDE_LEFT && side != SIDE_RIGHT)
        return {};
    const std::string_view sideMaterial = side == SIDE_LEFT ? "matLeft" : "matRight";
    std::array<char, 16> number{};
    const std::string_view prefix = "matNum";
    std::copy(prefix.begin(), prefix.end(), number.begin());
    // The six characters of the prefix leave ten, enough for the digits of any non-negative int.
    // No terminator is written, so the view below takes its length from written.ptr.
    const auto written =
        std::to_chars(number.data() + prefix.size(), number.data() + number.size(), uniformNumber);
    const std::string_view numberMaterial(number.data(),
                                          static_cast<std::size_t>(written.ptr - number.data()));

    const std::vector<SceneNode>& nodes = graph.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int type = bodyType(nodes[i].mesh);
        if (type < 0 || !hasWord(nodes[i].materials, sideMaterial) ||
            !hasWord(nodes[i].materials, numberMaterial))
            continue;
        const SceneNode* torso = transformAbove(nodes, static_cast<int>(i), 2);
        if (torso == nullptr)
            return {};
        // An index instead of a pointer, so that feet can go on from it to the parent node. The
        // subtraction is valid because torso points into this same vector.
        return Body{static_cast<int>(torso - nodes.data()), type};
    }
    return {};
}

std::optional<TorsoPose> GroundTruth::torso(TeamSide side, int uniformNumber) const {
    const Body found = body(side, uniformNumber);
    if (found.torso < 0)
        return std::nullopt;
    const auto& m = graph.nodes()[static_cast<std::size_t>(found.torso)].transform;
    TorsoPose pose;
    pose.x = m[12];
    pose.y = m[13];
    pose.z = m[14];
    // Elements 0 and 1 are the local x axis on the ground. For a robot facing +x they are 0 and
    // -1, an angle of -90, and the offset makes it 0. The sum can pass 180, hence the normalizing.
    pose.heading = Degree::normalizeAngle(Degree::arcTan2(m[1], m[0]) + torsoAxisOffset);
    // The vertical part of the torso's local z axis: 1 when it points straight up, negative when
    // the torso is upside down.
    pose.upright = m[10];
    pose.type = found.type;
    return pose;
}

std::optional<Feet> GroundTruth::feet(TeamSide side, int uniformNumber) const {
    const Body found = body(side, uniformNumber);
    if (found.torso < 0)
        return std::nullopt;
    const std::vector<SceneNode>& nodes = graph.nodes();
    const int robot = nodes[static_cast<std::size_t>(found.torso)].parent;
    if (robot <= SceneGraph::root)
        return std::nullopt;
    std::optional<FootPose> left;
    std::optional<FootPose> right;
    // The robot's parts are transforms among its node's children, each with its mesh below.
    for (int part = nodes[static_cast<std::size_t>(robot)].firstChild; part >= 0;
         part = nodes[static_cast<std::size_t>(part)].nextSibling) {
        const SceneNode& transform = nodes[static_cast<std::size_t>(part)];
        if (!transform.hasTransform)
            continue;
        for (int mesh = transform.firstChild; mesh >= 0;
             mesh = nodes[static_cast<std::size_t>(mesh)].nextSibling) {
            const std::string& name = nodes[static_cast<std::size_t>(mesh)].mesh;
            std::optional<FootPose>* foot = name == leftFootMesh    ? &left
                                            : name == rightFootMesh ? &right
                                                                    : nullptr;
            // The first match of each side is kept. A toe that loads the same mesh comes later
            // among the siblings and would otherwise overwrite the foot's pose.
            if (foot == nullptr || foot->has_value())
                continue;
            const auto& m = transform.transform;
            *foot = FootPose{m[12], m[13], m[14],
                             Degree::normalizeAngle(Degree::arcTan2(m[1], m[0]) + torsoAxisOffset)};
        }
    }
    // One foot alone gives no result, so a caller that gets a value can use both poses.
    if (!left || !right)
        return std::nullopt;
    return Feet{*left, *right};
}

}  // namespace drill
