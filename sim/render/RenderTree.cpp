/*
 * Walks a render tree depth first, a node before its children, to find, check or settle the
 * pending content of its nodes.
 */
#include "sim/render/RenderTree.h"

namespace render {

bool hasPending(const Node& tree) {
    if (tree.pending) return true;
    for (const Node& child : tree.children)
        if (hasPending(child)) return true;
    return false;
}

void settle(Node& tree) {
    // Moving the pointer out clears the node's pending before its settle runs, so hasPending no
    // longer finds it afterwards unless that settle sets a new one.
    if (auto pending = std::move(tree.pending)) pending->settle(tree);
    for (Node& child : tree.children) settle(child);
}

bool pendingReady(const Node& tree) {
    if (tree.pending && !tree.pending->ready()) return false;
    for (const Node& child : tree.children)
        if (!pendingReady(child)) return false;
    return true;
}

}  // namespace render
