// The content hash, whole or taken a part at a time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/replay/ContentHash.h"
#include "tests/support/ScratchDir.h"

namespace {

TEST(ContentHash, TakenInPartsIsTheWholeFoldersHash) {
    testing_support::ScratchDir dir;
    dir.write("boot.json", R"({"objects": []})");
    dir.write("levels/wild0.json", std::string(3000, 'w'));
    dir.write("levels/wild0/rocks.json", "[]");
    dir.write("settings.json", "");
    const std::string whole = rt::contentHash(dir.path().string());
    EXPECT_EQ(whole.size(), 16u);
    // A budget of 0 must still move the hasher on, or the loop below would never end. 1 and 20 are
    // far smaller than the 3000-byte file, and 1 << 20 is more than the 3017 bytes the folder
    // holds.
    for (size_t bytes : {size_t{0}, size_t{1}, size_t{20}, size_t{1} << 20}) {
        rt::ContentHasher hasher(dir.path().string());
        int parts = 0;
        while (!hasher.done()) {
            hasher.hashOn(bytes);
            ++parts;
        }
        EXPECT_EQ(hasher.value(), whole) << "parts of " << bytes << " bytes (" << parts << ")";
    }

    // The root's spelling must not enter the hash: a trailing slash and a detour through levels/..
    // name the same folder and give the same value.
    EXPECT_EQ(rt::contentHash(dir.path().string() + "/"), whole) << "the folder named with a /";
    EXPECT_EQ(rt::contentHash((dir.path() / "levels" / "..").string()), whole);

    dir.write("levels/wild0/rocks.json", "[ ]");
    EXPECT_NE(rt::contentHash(dir.path().string()), whole) << "a changed file";
    EXPECT_THROW(rt::ContentHasher((dir.path() / "missing").string()), std::runtime_error);
}

}  // namespace
