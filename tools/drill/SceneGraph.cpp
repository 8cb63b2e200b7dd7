/*
 * Keeps the scene as a flat vector of nodes that refer to each other by index. readFull() builds
 * the tree anew from a whole scene; applyDiff() walks a later text alongside that tree, pairs
 * nodes by their position among siblings and changes transforms only. A diff therefore needs the
 * full scene it follows to have been read first.
 */
#include "drill/SceneGraph.h"

#include "WorldModel/SExpression.h"

namespace drill {

namespace {

// May leave part of the list unread, or all of it for a key not handled here, because the caller
// leaves the list afterwards.
void readProperty(std::string_view key, sexpr::Cursor& cursor, SceneNode& node) {
    if (key == "SLT") {
        if (sexpr::readFloats(cursor, node.transform))
            node.hasTransform = true;
    } else if (key == "load") {
        node.mesh = cursor.atom();
    } else if (key == "resetMaterials") {
        for (std::string_view name = cursor.atom(); !name.empty(); name = cursor.atom()) {
            if (!node.materials.empty())
                node.materials += ' ';
            node.materials += name;
        }
    }
}

}  // namespace

// The root exists from the start, so a walk has a valid node to begin at even before the first
// full scene.
SceneGraph::SceneGraph() { tree.emplace_back(); }

int SceneGraph::addChild(int parent) {
    const int child = static_cast<int>(tree.size());
    tree.emplace_back().parent = parent;
    // Taken only after the new node is added, since growing the vector may move the nodes; indices
    // stay valid where references do not.
    SceneNode& p = tree[static_cast<std::size_t>(parent)];
    if (p.lastChild < 0)
        p.firstChild = child;
    else
        tree[static_cast<std::size_t>(p.lastChild)].nextSibling = child;
    p.lastChild = child;
    return child;
}

// Both readers walk the text once, without recursion: a node's list opens with "nd", holds a type
// atom, property lists and child nodes, and its ")" returns to the parent. A text that ends early
// closes every open node.
void SceneGraph::readFull(std::string_view scene) {
    tree.clear();
    tree.emplace_back();
    mismatchCount = 0;
    sexpr::Cursor cursor(scene);
    if (!cursor.enterList())
        return;
    int current = root;
    while (true) {
        if (cursor.atEnd()) {
            if (current == root)
                return;
            cursor.leaveList();
            current = tree[static_cast<std::size_t>(current)].parent;
            continue;
        }
        if (!cursor.enterList()) {
            cursor.atom();  // the node's type, such as TRF or StaticMesh
            continue;
        }
        const std::string_view key = cursor.atom();
        // The node's list stays open, so what follows belongs to the child: in "((nd TRF (nd
        // StaticMesh)))" the first nd becomes node 1 and the second node 2, with node 1 as parent.
        if (key == "nd") {
            current = addChild(current);
            continue;
        }
        if (current != root)
            readProperty(key, cursor, tree[static_cast<std::size_t>(current)]);
        cursor.leaveList();
    }
}

void SceneGraph::applyDiff(std::string_view scene) {
    sexpr::Cursor cursor(scene);
    if (!cursor.enterList())
        return;
    int current = root;
    int previous = -1;  // the child of current matched last
    while (true) {
        if (cursor.atEnd()) {
            if (current == root)
                return;
            cursor.leaveList();
            // The node just left becomes the last one matched, so the next "nd" at this level
            // pairs with its sibling.
            previous = current;
            current = tree[static_cast<std::size_t>(current)].parent;
            continue;
        }
        if (!cursor.enterList()) {
            cursor.atom();
            continue;
        }
        const std::string_view key = cursor.atom();
        if (key == "nd") {
            const SceneNode& parent = tree[static_cast<std::size_t>(current)];
            const int next =
                previous < 0 ? parent.firstChild : tree[static_cast<std::size_t>(previous)].nextSibling;
            if (next < 0) {
                // The tree has no node left to pair with: the list is skipped with all it holds
                // and counts as one mismatch, however many nodes are nested in it.
                ++mismatchCount;
                cursor.leaveList();
                continue;
            }
            current = next;
            // No child is matched yet on the new level, so its first "nd" pairs with firstChild.
            previous = -1;
            continue;
        }
        if (key == "SLT" && current != root) {
            SceneNode& node = tree[static_cast<std::size_t>(current)];
            if (sexpr::readFloats(cursor, node.transform))
                node.hasTransform = true;
        }
        cursor.leaveList();
    }
}

}  // namespace drill
