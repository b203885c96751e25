#pragma once
// A bounding-box tree over a fixed set of boxes, rebuilt whenever the set changes: finds
// the boxes that meet a query box without testing every one. A level holds few enough
// static colliders that testing every box in one pass over packed arrays beats walking a
// tree; the tree is built only for larger sets. Both give the same answers.
#include <cstdint>
#include <vector>

#include "runtime/physics/Bounds.h"

namespace rt {

class BoundsTree {
  public:
    void build(const std::vector<Bounds>& boxes);
    // Whether the tree was built from exactly these boxes.
    bool sameBoxes(const std::vector<Bounds>& boxes) const;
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
    template <typename Hit>
    void walk(Hit hit, std::vector<uint32_t>& out) const;

    void scan(const Bounds& query, std::vector<uint32_t>& out) const;

    std::vector<Node> nodes_;
    std::vector<uint32_t> items_;
    std::vector<Bounds> boxes_;
    // A flat set: the centres and half sizes, one array per axis.
    bool flat_ = true;
    std::vector<float> centre_[3], extent_[3];
    mutable std::vector<uint8_t> hits_;
};

}  // namespace rt
