// Seeded random integers in half-open ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "runtime/Random.h"

namespace {

std::vector<int32_t> draws(rt::Random& r, int n, int32_t min, int32_t max) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.range(min, max));
    return out;
}

TEST(Random, TheSameSeedDrawsTheSameNumbers) {
    rt::Random a(42), b(42), c(43);
    std::vector<int32_t> first = draws(a, 50, 0, 1000);
    EXPECT_EQ(first, draws(b, 50, 0, 1000));
    EXPECT_NE(first, draws(c, 50, 0, 1000));
    a.seed(42);
    EXPECT_EQ(first, draws(a, 50, 0, 1000));
}

TEST(Random, RangeStaysInsideItsHalfOpenInterval) {
    rt::Random r(7);
    struct Case {
        int32_t min, max;
    };
    const int32_t lo = std::numeric_limits<int32_t>::min(),
                  hi = std::numeric_limits<int32_t>::max();
    for (Case c : {Case{0, 3}, Case{-5, -2}, Case{10, 11}, Case{lo, hi}, Case{hi - 1, hi}}) {
        std::set<int32_t> seen;
        for (int32_t v : draws(r, 2000, c.min, c.max)) {
            EXPECT_GE(v, c.min);
            EXPECT_LT(v, c.max);
            seen.insert(v);
        }
        if (int64_t(c.max) - c.min <= 3) {
            EXPECT_EQ(int64_t(seen.size()), int64_t(c.max) - c.min);  // every value comes up
        }
    }
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

}  // namespace
