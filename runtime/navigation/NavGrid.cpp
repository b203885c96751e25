#include "runtime/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <queue>

// Both compilers of the game (g++ natively, clang for the browser) take the attribute.
#define RESCUE_ALWAYS_INLINE __attribute__((always_inline))

namespace rt {

namespace {
constexpr float kDiagonal = 1.41421356f;

// Octile distance: the cost of the cheapest 8-neighbour walk on an empty grid.
float octile(int dx, int dz) {
    dx = std::abs(dx);
    dz = std::abs(dz);
    return static_cast<float>(std::max(dx, dz) - std::min(dx, dz)) +
           kDiagonal * static_cast<float>(std::min(dx, dz));
}
}  // namespace

namespace {

// The grids built last on this thread, by what they were built from. Planners ask again
// and again for the grid of one level from places inside its walls; when the obstacles,
// the area they span with both ends and the settings are the same bit for bit, so is every
// cell, and the grid is shared instead of built again. Kept by value: nothing can go stale.
struct BuiltGrid {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    NavGridSettings settings;
    std::vector<Bounds> obstacles;
    std::shared_ptr<const std::vector<uint8_t>> blocked;
    uint64_t usedAt = 0;
};

template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameSettings(const NavGridSettings& a, const NavGridSettings& b) {
    return sameBits(a.cellSize, b.cellSize) && sameBits(a.agentRadius, b.agentRadius) &&
           sameBits(a.margin, b.margin) && a.maxCells == b.maxCells;
}

struct GridCache {
    static constexpr size_t kKept = 4;
    BuiltGrid grids[kKept];
    uint64_t clock = 0;
};

GridCache& gridCache() {
    thread_local GridCache cache;
    return cache;
}

}  // namespace

NavGrid::NavGrid(const std::vector<Bounds>& obstacles, const Vec3& from, const Vec3& to,
                 const NavGridSettings& settings) {
    float minX = std::min(from.x, to.x), maxX = std::max(from.x, to.x);
    float minZ = std::min(from.z, to.z), maxZ = std::max(from.z, to.z);
    for (const Bounds& b : obstacles) {
        minX = std::min(minX, b.min().x);
        maxX = std::max(maxX, b.max().x);
        minZ = std::min(minZ, b.min().z);
        maxZ = std::max(maxZ, b.max().z);
    }
    const float spanMinX = minX, spanMaxX = maxX, spanMinZ = minZ, spanMaxZ = maxZ;
    const float pad = std::max(0.0f, settings.margin) + std::max(0.0f, settings.agentRadius);
    minX -= pad;
    minZ -= pad;
    maxX += pad;
    maxZ += pad;

    cell_ = settings.cellSize > 0.0f ? settings.cellSize : 0.5f;
    const double cells = std::ceil((maxX - minX) / cell_) * std::ceil((maxZ - minZ) / cell_);
    const double limit = static_cast<double>(std::max<int64_t>(settings.maxCells, 1));
    if (cells > limit)
        cell_ *= static_cast<float>(std::sqrt(cells / limit)) * 1.01f;
    width_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cell_)));
    depth_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / cell_)));
    originX_ = minX;
    originZ_ = minZ;
    stride_ = width_ + 2;

    GridCache& cache = gridCache();
    ++cache.clock;
    BuiltGrid* oldest = &cache.grids[0];
    for (BuiltGrid& g : cache.grids) {
        if (g.blocked && sameBits(g.minX, spanMinX) && sameBits(g.maxX, spanMaxX) &&
            sameBits(g.minZ, spanMinZ) && sameBits(g.maxZ, spanMaxZ) &&
            sameSettings(g.settings, settings) && g.obstacles.size() == obstacles.size() &&
            (obstacles.empty() || std::memcmp(g.obstacles.data(), obstacles.data(),
                                              obstacles.size() * sizeof(Bounds)) == 0)) {
            g.usedAt = cache.clock;
            blocked_ = g.blocked;
            cells_ = blocked_->data();
            return;
        }
        if (g.usedAt < oldest->usedAt)
            oldest = &g;
    }

    auto blocked = std::make_shared<std::vector<uint8_t>>(
        static_cast<size_t>(stride_) * static_cast<size_t>(depth_ + 2), uint8_t{1});
    cells_ = blocked->data();
    for (int z = 0; z < depth_; ++z)
        std::fill_n(blocked->begin() + static_cast<std::ptrdiff_t>(index(0, z)), width_, 0);
    for (const Bounds& b : obstacles)
        block(*blocked, b, std::max(0.0f, settings.agentRadius));
    blocked_ = blocked;
    *oldest = BuiltGrid{spanMinX, spanMaxX,  spanMinZ, spanMaxZ,
                        settings, obstacles, blocked_, cache.clock};
}

void NavGrid::block(std::vector<uint8_t>& blocked, const Bounds& b, float radius) const {
    // Cells whose centre lies inside the footprint grown by the radius.
    const float lx = b.min().x - radius, hx = b.max().x + radius;
    const float lz = b.min().z - radius, hz = b.max().z + radius;
    const int x0 = std::max(0, static_cast<int>(std::ceil((lx - originX_) / cell_ - 0.5f)));
    const int x1 =
        std::min(width_ - 1, static_cast<int>(std::floor((hx - originX_) / cell_ - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::ceil((lz - originZ_) / cell_ - 0.5f)));
    const int z1 =
        std::min(depth_ - 1, static_cast<int>(std::floor((hz - originZ_) / cell_ - 0.5f)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            blocked[index(x, z)] = 1;
}

NavGrid::Cell NavGrid::cellOf(const Vec3& p) const {
    int x = static_cast<int>(std::floor((p.x - originX_) / cell_));
    int z = static_cast<int>(std::floor((p.z - originZ_) / cell_));
    return {std::clamp(x, 0, width_ - 1), std::clamp(z, 0, depth_ - 1)};
}

Vec3 NavGrid::centreOf(Cell c, float y) const {
    return Vec3(originX_ + (static_cast<float>(c.x) + 0.5f) * cell_, y,
                originZ_ + (static_cast<float>(c.z) + 0.5f) * cell_);
}

bool NavGrid::blockedAt(const Vec3& p) const {
    Cell c = cellOf(p);
    return cells_[index(c.x, c.z)] != 0;
}

NavGrid::Cell NavGrid::nearestFree(Cell from) const {
    if (free(from.x, from.z))
        return from;
    std::vector<uint8_t> seen(blocked_->size(), 0);
    std::queue<Cell> open;
    open.push(from);
    seen[index(from.x, from.z)] = 1;
    const int dx[4] = {1, -1, 0, 0}, dz[4] = {0, 0, 1, -1};
    while (!open.empty()) {
        Cell c = open.front();
        open.pop();
        if (free(c.x, c.z))
            return c;
        for (int k = 0; k < 4; ++k) {
            int nx = c.x + dx[k], nz = c.z + dz[k];
            if (!inside(nx, nz) || seen[index(nx, nz)])
                continue;
            seen[index(nx, nz)] = 1;
            open.push({nx, nz});
        }
    }
    return {-1, -1};
}

bool NavGrid::lineOfSight(Cell a, Cell b) const {
    // Walks every cell the segment between the two centres touches; passing exactly
    // through a corner needs both cells beside it free.
    int x = a.x, z = a.z;
    const int stepX = b.x > a.x ? 1 : -1, stepZ = b.z > a.z ? 1 : -1;
    const float dx = static_cast<float>(std::abs(b.x - a.x));
    const float dz = static_cast<float>(std::abs(b.z - a.z));
    const float inf = std::numeric_limits<float>::infinity();
    const float deltaX = dx > 0 ? 1.0f / dx : inf, deltaZ = dz > 0 ? 1.0f / dz : inf;
    float tX = dx > 0 ? 0.5f / dx : inf, tZ = dz > 0 ? 0.5f / dz : inf;
    while (x != b.x || z != b.z) {
        if (!free(x, z))
            return false;
        if (std::fabs(tX - tZ) < 1e-6f) {
            if (!free(x + stepX, z) || !free(x, z + stepZ))
                return false;
            x += stepX;
            z += stepZ;
            tX += deltaX;
            tZ += deltaZ;
        } else if (tX < tZ) {
            x += stepX;
            tX += deltaX;
        } else {
            z += stepZ;
            tZ += deltaZ;
        }
    }
    return free(x, z);
}

namespace {

// The bits of a float (the browser build's standard library has no std::bit_cast).
uint32_t floatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The search's open list: the cells waiting, taken out by least estimated total, then by
// least cell index. Both go into one 64-bit key (the totals are never negative, and the
// bits of a non-negative float order as the floats do), so one comparison orders two
// entries. A* takes totals out in almost rising order, so the keys wait in buckets of a
// sixteenth of a cell of total each, and only the bucket being taken from is kept as a heap:
// a key below that bucket (rounding makes a few) joins its heap, which still gives it first.
class OpenList {
  public:
    void clear() {
        for (size_t b = current_; b < buckets_.size(); ++b)
            buckets_[b].clear();
        heap_.clear();
        current_ = 0;
        waiting_ = 0;
    }
    bool empty() const { return heap_.empty() && waiting_ == 0; }
    // After a search: its keys go, and so does the room of all but a few buckets, so that
    // one long search does not keep its memory for the rest of the run.
    void release() {
        clear();
        if (buckets_.size() > kKeptBuckets) {
            buckets_.resize(kKeptBuckets);
            buckets_.shrink_to_fit();
        }
        for (std::vector<uint64_t>& b : buckets_)
            if (b.capacity() > kKeptPerBucket)
                std::vector<uint64_t>().swap(b);
        if (heap_.capacity() > kKeptPerBucket)
            std::vector<uint64_t>().swap(heap_);
    }
    void push(float total, uint32_t cell) {
        const uint64_t key = (static_cast<uint64_t>(floatBits(total)) << 32) | cell;
        const float scaled = total * kBucketsPerCell;  // exact: a power of two
        const size_t bucket = scaled < static_cast<float>(kMaxBucket)
                                  ? static_cast<size_t>(scaled)
                                  : static_cast<size_t>(kMaxBucket);
        if (bucket <= current_) {
            pushHeap(key);
            return;
        }
        if (bucket >= buckets_.size())
            buckets_.resize(bucket + 1);
        buckets_[bucket].push_back(key);
        ++waiting_;
    }
    // Only when not empty.
    uint32_t pop() {
        while (heap_.empty()) {
            ++current_;
            std::vector<uint64_t>& next = buckets_[current_];
            waiting_ -= next.size();
            for (uint64_t key : next)
                pushHeap(key);
            next.clear();
        }
        return popHeap();
    }

  private:
    static constexpr float kBucketsPerCell = 16.0f;
    static constexpr size_t kKeptBuckets = 1024;
    static constexpr size_t kKeptPerBucket = 256;
    static constexpr int kMaxBucket = 1 << 20;

    // A four-way min-heap.
    void pushHeap(uint64_t key) {
        size_t at = heap_.size();
        heap_.push_back(key);
        while (at > 0) {
            const size_t up = (at - 1) / 4;
            if (heap_[up] <= key)
                break;
            heap_[at] = heap_[up];
            at = up;
        }
        heap_[at] = key;
    }
    uint32_t popHeap() {
        const uint32_t cell = static_cast<uint32_t>(heap_.front());
        const uint64_t last = heap_.back();
        heap_.pop_back();
        const size_t n = heap_.size();
        if (n == 0)
            return cell;
        size_t at = 0;
        for (;;) {
            const size_t first = 4 * at + 1;
            if (first >= n)
                break;
            size_t least = first;
            uint64_t smallest = heap_[first];
            if (first + 3 < n) {  // four children, the usual case: no loop
                const uint64_t* c = &heap_[first];
                if (c[1] < smallest) {
                    smallest = c[1];
                    least = first + 1;
                }
                if (c[2] < smallest) {
                    smallest = c[2];
                    least = first + 2;
                }
                if (c[3] < smallest) {
                    smallest = c[3];
                    least = first + 3;
                }
            } else {
                for (size_t k = first + 1; k < n; ++k)
                    if (heap_[k] < smallest) {
                        smallest = heap_[k];
                        least = k;
                    }
            }
            if (smallest >= last)
                break;
            heap_[at] = smallest;
            at = least;
        }
        heap_[at] = last;
        return cell;
    }

    std::vector<uint64_t> heap_;                  // the keys of the current bucket
    std::vector<std::vector<uint64_t>> buckets_;  // later buckets, unordered
    size_t current_ = 0;
    size_t waiting_ = 0;  // keys in later buckets
};

// What one search keeps per cell, reused from search to search on the same thread: a cell's
// cost and predecessor count only while its stamp is this search's, so nothing is cleared
// between searches, whatever the size of the grid searched. The three sit together, so that
// looking at a cell touches one place in memory.
struct SearchNode {
    float cost;
    uint32_t came;
    uint32_t stamp;  // `open`: cost and came are set; `open + 1`: closed
};

}  // namespace

struct NavSearchSpace::State {
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    std::vector<SearchNode> nodes;
    OpenList openList;
    uint32_t open = 0;

    // Making room for a bigger grid than before touches that much memory: it is done a
    // piece at a time within a search's budget, kNodesPerCell nodes counting as one cell.
    static constexpr uint64_t kNodesPerCell = 8;

    void begin(size_t cells) {
        if (nodes.capacity() < cells) {
            // A bigger grid: the nodes start afresh (stamp 0 is nobody's) rather than be
            // copied over.
            std::vector<SearchNode>().swap(nodes);
            nodes.reserve(cells);
        }
        openList.clear();
        if (open >= std::numeric_limits<uint32_t>::max() - 2) {
            for (SearchNode& n : nodes)
                n.stamp = 0;
            open = 0;
        }
        open += 2;
    }
    // True once there are nodes for `cells`; takes what it used off `budget`.
    bool grow(size_t cells, uint64_t& budget) {
        while (nodes.size() < cells) {
            if (budget == 0)
                return false;
            const uint64_t missing = cells - nodes.size();
            const uint64_t step =
                budget > missing / kNodesPerCell ? missing : budget * kNodesPerCell;
            nodes.resize(nodes.size() + static_cast<size_t>(step), SearchNode{0.0f, kNone, 0});
            budget -= std::min(budget, (step + kNodesPerCell - 1) / kNodesPerCell);
        }
        return true;
    }
};

NavSearchSpace::NavSearchSpace() : state_(std::make_unique<State>()) {}
NavSearchSpace::~NavSearchSpace() = default;

namespace {
NavSearchSpace& threadSpace() {
    thread_local NavSearchSpace space;
    return space;
}
}  // namespace

NavPath NavGrid::findPath(const Vec3& from, const Vec3& to) const {
    NavSearch search(*this, from, to, threadSpace());
    uint64_t unlimited = std::numeric_limits<uint64_t>::max();
    search.advance(unlimited);
    return search.path();
}

NavSearch::NavSearch(const NavGrid& grid, const Vec3& from, const Vec3& to, NavSearchSpace& space)
    : grid_(grid), space_(&space), from_(from), to_(to) {
    startCell_ = grid_.cellOf(from);
    start_ = grid_.nearestFree(startCell_);
    if (start_.x < 0) {
        done_ = true;  // not even a partial way
        return;
    }
    const Cell wanted = grid_.cellOf(to);
    goal_ = grid_.nearestFree(wanted);
    path_.partial = goal_.x != wanted.x || goal_.z != wanted.z;

    space.state().begin(grid_.blocked_->size());
    best_ = static_cast<uint32_t>(grid_.index(start_.x, start_.z));
    goalIndex_ = static_cast<uint32_t>(grid_.index(goal_.x, goal_.z));
    bestH_ = octile(goal_.x - start_.x, goal_.z - start_.z);
}

bool NavSearch::advance(uint64_t& budget) {
    if (done_)
        return true;
    if (!searched_ && !search(budget))
        return false;
    return cutCorners(budget);
}

bool NavSearch::search(uint64_t& budget) {
    if (!started_) {
        NavSearchSpace::State& st = space_->state();
        if (!st.grow(grid_.blocked_->size(), budget))
            return false;
        st.nodes[best_] = SearchNode{0.0f, NavSearchSpace::State::kNone, st.open};
        st.openList.push(bestH_, best_);
        started_ = true;
    }
    // A* over the 8 neighbours. Cells leave the open list by estimated total, then by index,
    // so the same grid always gives the same path.
    NavSearchSpace::State& st = space_->state();
    SearchNode* nodes = st.nodes.data();
    const uint8_t* blocked = grid_.cells_;
    const uint32_t row = static_cast<uint32_t>(grid_.stride_);
    const uint32_t open = st.open, closed = st.open + 1;
    const uint32_t g = goalIndex_;
    // Grid coordinates of the goal in the bordered array (a cell's are its own plus one).
    const int gx = goal_.x + 1, gz = goal_.z + 1;
    bool finished = st.openList.empty();
    while (!finished && budget > 0) {
        --budget;
        const uint32_t i = st.openList.pop();
        finished = st.openList.empty();
        SearchNode& here = nodes[i];
        if (here.stamp == closed)
            continue;
        here.stamp = closed;
        if (i == g) {
            reached_ = true;
            best_ = g;
            finished = true;
            break;
        }
        const uint32_t z = i / row;  // 32 bits: a quicker division than the index's width
        const int cz = static_cast<int>(z), cx = static_cast<int>(i - z * row);
        const float h = octile(gx - cx, gz - cz);
        if (h < bestH_) {
            bestH_ = h;
            best_ = i;
        }
        const float costHere = here.cost;
        // A neighbour `j` one `step` away at (nx, nz): a cheaper way to it is kept and the
        // neighbour waits in the open list. A closed cell stays closed (rounding may still
        // lower its cost a little).
        // Eight calls a cell, most of them ending at the first test: kept inline.
        auto relax = [&](uint32_t j, float step, int nx, int nz) RESCUE_ALWAYS_INLINE {
            const float c = costHere + step;
            SearchNode& n = nodes[j];
            if (n.stamp >= open && c >= n.cost)
                return;
            n.cost = c;
            n.came = i;
            n.stamp = std::max(n.stamp, open);
            st.openList.push(c + octile(gx - nx, gz - nz), j);
        };
        // The border keeps every neighbour of a grid cell inside the array. A diagonal step
        // may not cut the corner of a blocked cell.
        const uint32_t up = i - row, down = i + row;
        const bool freeUp = !blocked[up], freeDown = !blocked[down];
        const bool freeLeft = !blocked[i - 1], freeRight = !blocked[i + 1];
        if (freeUp && freeLeft && !blocked[up - 1])
            relax(up - 1, kDiagonal, cx - 1, cz - 1);
        if (freeUp)
            relax(up, 1.0f, cx, cz - 1);
        if (freeUp && freeRight && !blocked[up + 1])
            relax(up + 1, kDiagonal, cx + 1, cz - 1);
        if (freeLeft)
            relax(i - 1, 1.0f, cx - 1, cz);
        if (freeRight)
            relax(i + 1, 1.0f, cx + 1, cz);
        if (freeDown && freeLeft && !blocked[down - 1])
            relax(down - 1, kDiagonal, cx - 1, cz + 1);
        if (freeDown)
            relax(down, 1.0f, cx, cz + 1);
        if (freeDown && freeRight && !blocked[down + 1])
            relax(down + 1, kDiagonal, cx + 1, cz + 1);
        finished = st.openList.empty();
    }
    if (finished)
        collect();
    return finished;
}

void NavSearch::collect() {
    NavSearchSpace::State& st = space_->state();
    for (uint32_t i = best_; i != NavSearchSpace::State::kNone; i = st.nodes[i].came)
        cells_.push_back(grid_.cellAt(i));
    std::reverse(cells_.begin(), cells_.end());
    st.openList.release();
    searched_ = true;

    path_.found = true;
    path_.partial = path_.partial || !reached_;
    const bool movedStart = start_.x != startCell_.x || start_.z != startCell_.z;
    if (movedStart)
        path_.corners.push_back(grid_.centreOf(start_, from_.y));
    anchor_ = cells_.front();
    nextCell_ = 2;
}

bool NavSearch::cutCorners(uint64_t& budget) {
    // Keep only the cells where the straight line from the last corner breaks. A line of
    // sight walks the cells between its ends: eight of those steps count as one cell of the
    // budget.
    for (; nextCell_ < cells_.size(); ++nextCell_) {
        if (budget == 0)
            return false;
        const Cell c = cells_[nextCell_];
        const uint64_t steps =
            static_cast<uint64_t>(std::abs(c.x - anchor_.x) + std::abs(c.z - anchor_.z));
        budget -= std::min(budget, 1 + steps / 8);
        if (!grid_.lineOfSight(anchor_, c)) {
            anchor_ = cells_[nextCell_ - 1];
            path_.corners.push_back(grid_.centreOf(anchor_, from_.y));
        }
    }
    if (!path_.partial)
        path_.corners.push_back(Vec3(to_.x, from_.y, to_.z));
    else if (cells_.size() > 1)
        path_.corners.push_back(grid_.centreOf(cells_.back(), from_.y));
    cells_ = {};
    done_ = true;
    return true;
}

}  // namespace rt
