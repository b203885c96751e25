/*
 * Answers box and ray queries over an indexed set of boxes, either from packed arrays or from a
 * binary tree, as build decides by the size of the set. In tree form items_ is reordered so that
 * each node covers one unbroken run of it, while results still carry the indices given to build.
 * boxes_ holds the current boxes in both forms, and update changes it first, then whatever was
 * derived from it. Build must come before update, whose item has to be an index of that set.
 */
#include "runtime/physics/BoundsTree.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr uint32_t kLeafSize = 4;

// An entry of 0 is a ray starting inside the box, so it counts as a hit. Distances are in
// multiples of d's length.
bool rayMeetsBox(const Bounds& b, const Vec3& o, const Vec3& d, float maxDistance) {
    return rayEntry(b, o, d, maxDistance) >= 0.0f;
}
}  // namespace

void BoundsTree::build(const std::vector<Bounds>& boxes) {
    boxes_ = boxes;
    nodes_.clear();
    parent_.clear();
    refits_ = 0;
    flat_ = boxes.size() <= kFlatLimit;
    // The flat branch leaves large_, isLarge_ and leafOf_ as they were: the code that reads them
    // tests flat_ first.
    if (flat_) {
        for (int axis = 0; axis < 3; ++axis) {
            centre_[axis].resize(boxes.size());
            extent_[axis].resize(boxes.size());
            for (size_t i = 0; i < boxes.size(); ++i) {
                centre_[axis][i] = boxes[i].center[axis];
                extent_[axis][i] = boxes[i].extents[axis];
            }
        }
        hits_.resize(boxes.size());
        items_.clear();
        return;
    }
    splitOffLarge();
    if (items_.empty())
        return;
    nodes_.reserve(2 * items_.size() / kLeafSize + 2);
    nodes_.emplace_back();
    parent_.push_back(0);
    leafOf_.resize(boxes.size());
    buildInto(0, 0, static_cast<uint32_t>(items_.size()));
}

// Boxes whose longest side is more than kLargeFactor times the median box's stay out of the
// tree (a handful at most: at most one in kLargeShare of the set).
void BoundsTree::splitOffLarge() {
    constexpr float kLargeFactor = 16.0f;
    constexpr size_t kLargeShare = 64;
    const size_t n = boxes_.size();
    std::vector<float> side(n);
    for (size_t i = 0; i < n; ++i)
        side[i] = std::max({boxes_[i].extents.x, boxes_[i].extents.y, boxes_[i].extents.z});
    // nth_element reorders its input, so it works on a copy: side must stay in box order for the
    // loops below. build comes here only with more than kFlatLimit boxes, so the median exists.
    std::vector<float> sorted = side;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    // With 200 boxes and a median side of 2 the limit is 32, so a floor 100 wide is split off. Up
    // to 200 / 64 = 3 such boxes are allowed; a fourth sends them all back into the tree.
    const float limit = kLargeFactor * *middle;
    items_.clear();
    large_.clear();
    isLarge_.assign(n, 0);
    for (uint32_t i = 0; i < n; ++i)
        if (side[i] > limit)
            large_.push_back(i);
    if (large_.size() > n / kLargeShare)
        large_.clear();  // not a few outsized ones: the tree takes them all
    for (uint32_t i : large_)
        isLarge_[i] = 1;
    for (uint32_t i = 0; i < n; ++i)
        if (!isLarge_[i])
            items_.push_back(i);
}

void BoundsTree::update(uint32_t item, const Bounds& box) {
    boxes_[item] = box;
    ++refits_;
    if (flat_) {
        // query reads these arrays but queryRay reads boxes_, so both must hold the new box.
        for (int axis = 0; axis < 3; ++axis) {
            centre_[axis][item] = box.center[axis];
            extent_[axis][item] = box.extents[axis];
        }
        return;
    }
    // A box keeps the place build gave it, whatever its new size. Large ones are tested directly
    // from boxes_, so there is no node to fit.
    if (isLarge_[item])
        return;
    uint32_t node = leafOf_[item];
    fitLeaf(node);
    // Climbs from the leaf to the root, node 0, joining the two child boxes at each step. The
    // order matters, as a parent is only right once the child below it has been fitted. Boxes can
    // shrink here as well as grow.
    while (node != 0) {
        node = parent_[node];
        const uint32_t left = nodes_[node].first;
        nodes_[node].box = nodes_[left].box.encapsulate(nodes_[left + 1].box);
    }
}

void BoundsTree::fitLeaf(uint32_t node) {
    const Node& n = nodes_[node];
    Bounds box = boxes_[items_[n.first]];
    for (uint32_t i = n.first + 1; i < n.first + n.count; ++i)
        box = box.encapsulate(boxes_[items_[i]]);
    nodes_[node].box = box;
}

// Compares exactly and in order, against the boxes as update left them: the same boxes in another
// order are a different set.
bool BoundsTree::sameBoxes(const std::vector<Bounds>& boxes) const {
    if (boxes.size() != boxes_.size())
        return false;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].center != boxes_[i].center || boxes[i].extents != boxes_[i].extents)
            return false;
    return true;
}

// Fits the node around its run of items, then makes it a leaf or splits the run in two. A run of
// 10 becomes 5 and 5, and each 5 becomes leaves of 2 and 3. Only runs above kLeafSize are split,
// so neither half is ever empty.
void BoundsTree::buildInto(uint32_t node, uint32_t first, uint32_t count) {
    Bounds box = boxes_[items_[first]];
    for (uint32_t i = first + 1; i < first + count; ++i)
        box = box.encapsulate(boxes_[items_[i]]);
    nodes_[node].box = box;
    if (count <= kLeafSize) {
        nodes_[node].first = first;
        nodes_[node].count = count;
        for (uint32_t i = first; i < first + count; ++i)
            leafOf_[items_[i]] = node;
        return;
    }
    // Split at the median centre along the longest side; ties are broken by index, so the
    // two halves hold the same boxes with any standard library.
    const Vec3 size = box.size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const uint32_t half = count / 2;
    using Offset = std::vector<uint32_t>::difference_type;
    const auto begin = items_.begin() + static_cast<Offset>(first);
    const auto middle = begin + static_cast<Offset>(half), end = begin + static_cast<Offset>(count);
    std::nth_element(begin, middle, end, [&](uint32_t a, uint32_t b) {
        float ca = boxes_[a].center[axis], cb = boxes_[b].center[axis];
        return ca < cb || (ca == cb && a < b);
    });
    const uint32_t left = static_cast<uint32_t>(nodes_.size());
    // Adding nodes may move the whole vector, so nodes are addressed by index here and no
    // reference is held across these calls. Both children are added before either is built, which
    // keeps them side by side.
    nodes_.emplace_back();
    nodes_.emplace_back();
    parent_.push_back(node);
    parent_.push_back(node);
    nodes_[node].first = left;
    nodes_[node].count = 0;
    buildInto(left, first, half);
    buildInto(left + 1, first + half, count - half);
}

// Collects the items whose boxes pass `hit`, skipping a subtree when its node's box fails. `hit`
// must therefore accept a node's box whenever it accepts a box inside it. An item is either in
// large_ or in one leaf, so none is reported twice.
template <typename Hit>
void BoundsTree::walk(Hit hit, std::vector<uint32_t>& out) const {
    out.clear();
    for (uint32_t i : large_)
        if (hit(boxes_[i]))
            out.push_back(i);
    if (nodes_.empty() || !hit(nodes_[0].box))
        return;
    // Only nodes whose boxes were met go on the stack.
    uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (n.count > 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i)
                if (hit(boxes_[items_[i]]))
                    out.push_back(items_[i]);
            continue;
        }
        // Each step takes one node off and puts at most two on, so the stack grows by at most one
        // per level. Halving a 32-bit count down to a leaf takes about 30 levels, which stays well
        // below 64.
        for (uint32_t child = n.first; child < n.first + 2; ++child)
            if (top < 64 && hit(nodes_[child].box))
                stack[top++] = child;
    }
    // A handful as a rule: sorted by insertion.
    for (size_t i = 1; i < out.size(); ++i) {
        const uint32_t v = out[i];
        size_t j = i;
        for (; j > 0 && out[j - 1] > v; --j)
            out[j] = out[j - 1];
        out[j] = v;
    }
}

// The same test as Bounds::intersects, box by box, in a loop the compiler can vectorise.
void BoundsTree::scan(const Bounds& q, std::vector<uint32_t>& out) const {
    out.clear();
    const size_t n = boxes_.size();
    const float* cx = centre_[0].data();
    const float* cy = centre_[1].data();
    const float* cz = centre_[2].data();
    const float* ex = extent_[0].data();
    const float* ey = extent_[1].data();
    const float* ez = extent_[2].data();
    // Scratch space sized by build and overwritten by each scan, so two scans of the same tree
    // must not overlap.
    uint8_t* hits = hits_.data();
    const Vec3 qc = q.center, qe = q.extents;
    // The three tests are combined without branches, as numbers.
    for (size_t i = 0; i < n; ++i) {
        // A box centred at 3 with half size 1 and a query at 0 with half size 2 give 3 <= 3:
        // touching counts.
        const int inX = std::fabs(cx[i] - qc.x) <= ex[i] + qe.x;
        const int inY = std::fabs(cy[i] - qc.y) <= ey[i] + qe.y;
        const int inZ = std::fabs(cz[i] - qc.z) <= ez[i] + qe.z;
        hits[i] = static_cast<uint8_t>(inX & inY & inZ);
    }
    for (size_t i = 0; i < n; ++i)
        if (hits[i])
            out.push_back(static_cast<uint32_t>(i));
}

void BoundsTree::query(const Bounds& q, std::vector<uint32_t>& out) const {
    if (flat_)
        return scan(q, out);
    walk([&](const Bounds& b) { return b.intersects(q); }, out);
}

void BoundsTree::queryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                          std::vector<uint32_t>& out) const {
    if (flat_) {
        out.clear();
        for (uint32_t i = 0; i < boxes_.size(); ++i)
            if (rayMeetsBox(boxes_[i], origin, direction, maxDistance))
                out.push_back(i);
        return;
    }
    walk([&](const Bounds& b) { return rayMeetsBox(b, origin, direction, maxDistance); }, out);
}

}  // namespace rt
