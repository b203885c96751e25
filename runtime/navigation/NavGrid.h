#pragma once
// Path finding for navigation agents: a grid over the ground plane (x and z; the agent
// walks at its own height) in which a cell is blocked when an obstacle box, grown by the
// agent's radius, covers its centre. Paths are A* searches over the 8 neighbours of a cell
// (a diagonal step may not cut the corner of a blocked cell), shortened afterwards to the
// corners where the straight line of sight between cells breaks.
//
// What the search does with awkward ends:
//   - a start inside a blocked cell leaves from the nearest free cell;
//   - a goal inside a blocked cell (or outside every free cell that can be reached) is
//     replaced by the reachable free cell closest to it: the path is partial and says so.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Math.h"
#include "runtime/physics/Bounds.h"

namespace rt {

struct NavGridSettings {
    float cellSize = 0.5f;
    float agentRadius = 0.5f;
    // Free room kept around the start, the goal and the obstacles for detours.
    float margin = 10.0f;
    // Grids never grow beyond this many cells: a wider area gets coarser cells.
    int64_t maxCells = 1 << 20;
};

struct NavPath {
    std::vector<Vec3> corners;  // from the start (excluded) to the end, at the start's height
    bool partial = false;       // the goal itself could not be reached
    bool found = false;         // false: not even a partial way exists
};

class NavSearch;

class NavGrid {
  public:
    // A grid covering `from`, `to` and the obstacles (footprints on x and z).
    NavGrid(const std::vector<Bounds>& obstacles, const Vec3& from, const Vec3& to,
            const NavGridSettings& settings);

    // The whole search at once (a NavSearch run to its end).
    NavPath findPath(const Vec3& from, const Vec3& to) const;

    int width() const { return width_; }
    int depth() const { return depth_; }
    float cellSize() const { return cell_; }
    bool blockedAt(const Vec3& p) const;

  private:
    friend class NavSearch;
    struct Cell {
        int x, z;
    };
    // The cells are stored with a border of one blocked cell on every side, so that the
    // search looks at a neighbour without testing the grid's edges. Callers pass cells
    // inside the grid or on its border, so the index is never negative.
    size_t index(int x, int z) const {
        return static_cast<size_t>(z + 1) * static_cast<size_t>(stride_) +
               static_cast<size_t>(x + 1);
    }
    Cell cellAt(size_t i) const {
        const size_t w = static_cast<size_t>(stride_);
        return {static_cast<int>(i % w) - 1, static_cast<int>(i / w) - 1};
    }
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    bool free(int x, int z) const { return inside(x, z) && !cells_[index(x, z)]; }
    Cell cellOf(const Vec3& p) const;
    Vec3 centreOf(Cell c, float y) const;
    Cell nearestFree(Cell c) const;
    bool lineOfSight(Cell a, Cell b) const;
    void block(std::vector<uint8_t>& blocked, const Bounds& obstacle, float radius) const;

    float originX_ = 0.0f, originZ_ = 0.0f, cell_ = 0.5f;
    int width_ = 1, depth_ = 1;
    int stride_ = 3;  // width_ + 2: a row with its two border cells
    // 1 for a blocked cell; shared with the other grids built from the same obstacles,
    // area and settings (see the constructor).
    std::shared_ptr<const std::vector<uint8_t>> blocked_;
    const uint8_t* cells_ = nullptr;  // blocked_'s data
};

// The work space of path searches: per-cell costs and the open list, kept from search to
// search (nothing is cleared between them, whatever the size of the grid). One search at a
// time uses a space; findPath uses one of its thread's.
class NavSearchSpace {
  public:
    NavSearchSpace();
    ~NavSearchSpace();
    NavSearchSpace(const NavSearchSpace&) = delete;
    NavSearchSpace& operator=(const NavSearchSpace&) = delete;
    struct State;
    State& state() { return *state_; }

  private:
    std::unique_ptr<State> state_;
};

// One path search, worked on a piece at a time: each advance() expands at most the cells
// it is allowed, so that a long search can be spread over frames (navigation/PathBudget.h).
// It keeps its grid, and finds the path findPath finds, however it was cut up.
class NavSearch {
  public:
    // `space` serves this search alone until it is done.
    NavSearch(const NavGrid& grid, const Vec3& from, const Vec3& to, NavSearchSpace& space);
    // Expands cells until the path is known or `budget` of them were expanded (what was used
    // is taken off `budget`); true once done.
    bool advance(uint64_t& budget);
    bool done() const { return done_; }
    const NavPath& path() const { return path_; }

  private:
    using Cell = NavGrid::Cell;
    // The phases: the A* search (true once it ended), the way back from its best cell, and
    // cutting the way down to its corners (true once the path is known).
    bool search(uint64_t& budget);
    void collect();
    bool cutCorners(uint64_t& budget);

    NavGrid grid_;
    NavSearchSpace* space_;
    Vec3 from_, to_;
    Cell startCell_{0, 0}, start_{0, 0}, goal_{0, 0};
    uint32_t goalIndex_ = 0, best_ = 0;
    float bestH_ = 0.0f;
    bool reached_ = false;
    bool started_ = false;   // the start waits in the open list
    bool searched_ = false;  // cells_ holds the way found
    bool done_ = false;
    std::vector<Cell> cells_;
    Cell anchor_{0, 0};
    size_t nextCell_ = 0;
    NavPath path_;
};

}  // namespace rt
