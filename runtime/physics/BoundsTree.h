#pragma once
// A bounding-box tree over a set of boxes: finds the boxes that meet a query box or a ray
// without testing every one. Built once for the set; a box that moves is updated in place
// (the nodes above it are fitted again), so a set where a few boxes move costs a few steps
// up the tree per move, not a new build. A small set is faster tested box by box in one
// pass over packed arrays, so the tree is built only for larger sets. Both give the same
// answers. A few boxes much bigger than the rest (the ground under a whole level) are kept
// out of the tree and tested every time: inside it they would make every node above them
// as big as they are, and every query would walk down to them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/physics/Bounds.h"

namespace rt {

// Where the ray enters `box` (0 when it starts inside), or a negative number when it misses
// the box within maxDistance.
inline float rayEntry(const Bounds& b, const Vec3& o, const Vec3& d, float maxDistance) {
    Vec3 lo = b.min(), hi = b.max();
    float tmin = 0.0f, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return -1.0f;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax)
            return -1.0f;
    }
    return tmin;
}

class BoundsTree {
  public:
    void build(const std::vector<Bounds>& boxes);
    // Whether the tree holds exactly these boxes.
    bool sameBoxes(const std::vector<Bounds>& boxes) const;
    size_t size() const { return boxes_.size(); }
    const Bounds& box(uint32_t item) const { return boxes_[item]; }
    // Box `item` is now `box`. The nodes above it are fitted again: answers stay exact, but
    // the tree grows looser the further boxes move from where they were built, so the
    // caller builds afresh once refits() (moves since the last build) add up.
    void update(uint32_t item, const Bounds& box);
    size_t refits() const { return refits_; }
    // Indices (into the vector given to build) of the boxes meeting `query`, ascending, so
    // that callers see them in the same order whatever the tree's shape.
    void query(const Bounds& query, std::vector<uint32_t>& out) const;
    // Indices of boxes the ray may meet within maxDistance, ascending.
    void queryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                  std::vector<uint32_t>& out) const;

    // The boxes along a ray, nearer ones first where the tree can tell: `visit(item)` tests
    // what box `item` stands for and returns the distance of its hit, or infinity for none.
    // A box the ray enters beyond the nearest hit so far is left out (a hit inside a box is
    // never nearer than the box), so a caller keeping the nearest hit gets the one it would
    // get from every box queryRay gives. Boxes entered at the nearest hit's distance are
    // still visited, so that ties are settled by the caller as they would be.
    template <typename Visit>
    void nearestOnRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                      Visit visit) const;

    // Sets of at most this many boxes are searched by testing every box.
    static constexpr size_t kFlatLimit = 192;

  private:
    struct Node {
        Bounds box;
        uint32_t first = 0;  // leaves: first item; inner nodes: left child (right = left + 1)
        uint32_t count = 0;  // items in a leaf; 0 for inner nodes
    };
    void buildInto(uint32_t node, uint32_t first, uint32_t count);
    void fitLeaf(uint32_t node);
    void splitOffLarge();
    template <typename Hit>
    void walk(Hit hit, std::vector<uint32_t>& out) const;

    void scan(const Bounds& query, std::vector<uint32_t>& out) const;

    std::vector<Node> nodes_;
    std::vector<uint32_t> items_;
    std::vector<Bounds> boxes_;
    std::vector<uint32_t> leafOf_;  // per box: its leaf
    std::vector<uint32_t> large_;   // the boxes kept out of the tree, ascending
    std::vector<uint8_t> isLarge_;  // per box
    std::vector<uint32_t> parent_;  // per node (the root's is itself)
    size_t refits_ = 0;
    // A flat set: the centres and half sizes, one array per axis.
    bool flat_ = true;
    std::vector<float> centre_[3], extent_[3];
    mutable std::vector<uint8_t> hits_;
};

template <typename Visit>
void BoundsTree::nearestOnRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                              Visit visit) const {
    float nearest = std::numeric_limits<float>::infinity();
    // A box and what it holds are told apart by rounding alone at a tie: the slack keeps
    // such a box in.
    auto within = [&](float entry) {
        return entry >= 0.0f && entry <= nearest + 1e-4f * (1.0f + nearest);
    };
    auto test = [&](uint32_t item) {
        if (within(rayEntry(boxes_[item], origin, direction, maxDistance)))
            nearest = std::min(nearest, visit(item));
    };
    if (flat_) {
        for (uint32_t i = 0; i < boxes_.size(); ++i)
            test(i);
        return;
    }
    for (uint32_t i : large_)
        test(i);
    if (nodes_.empty())
        return;
    struct Waiting {
        uint32_t node;
        float entry;
    };
    Waiting stack[64];
    int top = 0;
    const float rootEntry = rayEntry(nodes_[0].box, origin, direction, maxDistance);
    if (rootEntry >= 0.0f)
        stack[top++] = {0, rootEntry};
    while (top > 0) {
        const Waiting w = stack[--top];
        if (!within(w.entry))
            continue;
        const Node& n = nodes_[w.node];
        if (n.count > 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i)
                test(items_[i]);
            continue;
        }
        // The nearer child goes on the stack last, so it is looked at first.
        Waiting a{n.first, rayEntry(nodes_[n.first].box, origin, direction, maxDistance)};
        Waiting b{n.first + 1, rayEntry(nodes_[n.first + 1].box, origin, direction, maxDistance)};
        if (b.entry >= 0.0f && (a.entry < 0.0f || b.entry > a.entry))
            std::swap(a, b);
        for (const Waiting& child : {a, b})
            if (top < 64 && child.entry >= 0.0f)
                stack[top++] = child;
    }
}

}  // namespace rt
