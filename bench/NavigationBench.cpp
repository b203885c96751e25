#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "runtime/navigation/NavGrid.h"

namespace {

// A path across a level-sized field of seeded obstacles (200 m square, half-metre cells, a
// few hundred buildings and walls): the bot's and the herds' long searches. The grid is
// shared from search to search, as the planners' grids are, so this is the search alone.
void BM_NavPathAcrossALevel(benchmark::State& state) {
    std::mt19937 rng(20270104);
    auto coord = [&](int range) {
        return static_cast<float>(static_cast<int>(rng() % static_cast<uint32_t>(2 * range + 1)) -
                                  range);
    };
    std::vector<rt::Bounds> boxes;
    for (int k = 0; k < 300; ++k) {
        const rt::Vec3 c(coord(95), 1.0f, coord(95));
        const rt::Vec3 half(1.0f + static_cast<float>(rng() % 8), 1.0f,
                            1.0f + static_cast<float>(rng() % 8));
        boxes.push_back(rt::Bounds::fromMinMax(c - half, c + half));
    }
    const rt::Vec3 from(-98, 0, -98), to(98, 0, 98);
    rt::NavGridSettings settings;
    const rt::NavGrid grid(boxes, from, to, settings);
    size_t corners = 0;
    for (auto _ : state) {
        const rt::NavPath path = grid.findPath(from, to);
        corners = path.corners.size();
        benchmark::DoNotOptimize(corners);
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPathAcrossALevel)->Unit(benchmark::kMicrosecond);

}  // namespace
