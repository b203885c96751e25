// The log's lookups compare whole lines; a line that goes on (with a path) is found by its
// start.
#include <gtest/gtest.h>

#include "runtime/Log.h"

namespace {

TEST(Log, ContainsAndCountMatchWholeLinesAndAPrefixIsLookedForApart) {
    rt::Log log;
    log.write("put back into the play area: /Players/Robot0");
    log.error("put back into the play area: /Crate");
    EXPECT_FALSE(log.contains("put back into the play area")) << "a part of a line";
    EXPECT_TRUE(log.contains("put back into the play area: /Crate"));
    EXPECT_EQ(log.count("put back into the play area: /Crate"), 1u);
    EXPECT_TRUE(log.hasLineStartingWith("put back into the play area: "));
    EXPECT_FALSE(log.hasLineStartingWith("/Crate"));
    log.clear();
    EXPECT_FALSE(log.hasLineStartingWith("put back"));
}

}  // namespace
