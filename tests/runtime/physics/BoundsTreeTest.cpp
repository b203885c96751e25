#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/physics/BoundsTree.h"

namespace {

// Sets small enough to be scanned box by box and large enough for the tree answer the same
// as testing every box: the boxes meeting a query box, ascending, and for a ray at least the
// boxes it passes through, ascending.
TEST(BoundsTree, ScannedAndTreeSetsAnswerAsTestingEveryBox) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> where(-50.0f, 50.0f), size(0.0f, 6.0f);
    auto box = [&] {
        return rt::Bounds{{where(random), where(random) * 0.1f, where(random)},
                          {size(random), size(random), size(random)}};
    };
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, rt::BoundsTree::kFlatLimit,
                         rt::BoundsTree::kFlatLimit + 1, size_t{600}}) {
        std::vector<rt::Bounds> boxes;
        for (size_t i = 0; i < count; ++i)
            boxes.push_back(box());
        // Boxes that touch exactly, and the ground under everything.
        if (count > 1) {
            boxes[1] = rt::Bounds::fromMinMax(boxes[0].max(), boxes[0].max() + rt::Vec3(1.0f));
            boxes.back() = rt::Bounds{{0, -1, 0}, {500, 1, 500}};
        }
        rt::BoundsTree tree;
        tree.build(boxes);
        std::vector<uint32_t> got;
        for (int q = 0; q < 60; ++q) {
            const rt::Bounds query = q == 0 && count > 1 ? boxes[0] : box();
            std::vector<uint32_t> expected;
            for (uint32_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].intersects(query))
                    expected.push_back(i);
            tree.query(query, got);
            EXPECT_EQ(got, expected) << count << " boxes, query " << q;

            const rt::Vec3 origin(where(random), 1.0f, where(random));
            const rt::Vec3 direction =
                glm::normalize(rt::Vec3(where(random), -1.0f, where(random)));
            tree.queryRay(origin, direction, 40.0f, got);
            for (size_t k = 1; k < got.size(); ++k)
                EXPECT_LT(got[k - 1], got[k]);
            // Every box a point of the ray lies in is among them.
            for (float t = 0.0f; t <= 40.0f; t += 0.5f) {
                for (uint32_t i = 0; i < boxes.size(); ++i) {
                    const bool listed = std::binary_search(got.begin(), got.end(), i);
                    if (boxes[i].contains(origin + direction * t)) {
                        EXPECT_TRUE(listed) << count << " boxes, ray " << q << " misses box " << i;
                    }
                }
            }
        }
    }
}

// Boxes moved in place (the ground among them, which the tree keeps apart for its size) are
// found where they are now and no longer where they were, in the flat set and the tree.
TEST(BoundsTree, MovedBoxesAreFoundWhereTheyAreNow) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> where(-50.0f, 50.0f), size(0.2f, 3.0f);
    for (size_t count : {size_t{20}, size_t{600}}) {
        std::vector<rt::Bounds> boxes;
        boxes.push_back(rt::Bounds{{0, -1, 0}, {500, 1, 500}});
        while (boxes.size() < count)
            boxes.push_back(
                rt::Bounds{{where(random), 0, where(random)}, {size(random), 1, size(random)}});
        rt::BoundsTree tree;
        tree.build(boxes);
        std::vector<uint32_t> got;
        for (int round = 0; round < 200; ++round) {
            const uint32_t moved = round % 10 == 0 ? 0u : static_cast<uint32_t>(random() % count);
            boxes[moved].center += rt::Vec3(where(random) * 0.2f, 0, where(random) * 0.2f);
            tree.update(moved, boxes[moved]);
            EXPECT_EQ(tree.refits(), static_cast<size_t>(round + 1));
            for (const rt::Bounds& query :
                 {boxes[moved], rt::Bounds{{where(random), 0, where(random)}, {4, 4, 4}}}) {
                std::vector<uint32_t> expected;
                for (uint32_t i = 0; i < boxes.size(); ++i)
                    if (boxes[i].intersects(query))
                        expected.push_back(i);
                tree.query(query, got);
                ASSERT_EQ(got, expected) << count << " boxes, round " << round;
            }
        }
    }
}

}  // namespace
