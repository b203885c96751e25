#pragma once
// A bounding-box tree over a set of boxes: finds the boxes that meet a query box or a ray
// without testing every one. Built once for the set; a box that moves is updated in place
// (the nodes above it are fitted again), so a set where a few boxes move costs a few steps
// up the tree per move, not a new build. A small set is faster tested box by box in one
// pass over packed arrays, so the tree is built only for larger sets. Both give the same
// answers. A few boxes much bigger than the rest (the ground under a whole level) are kept
// out of the tree and tested every time: inside it they would make every node above them
// as big as they are, and every query would walk down to them.
#include <cstdint>
#include <vector>

#include "runtime/physics/Bounds.h"

namespace rt {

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

}  // namespace rt
