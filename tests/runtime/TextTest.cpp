// The text form of numbers and the 16-bit units of texts.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "runtime/Text.h"
#include "runtime/ui/Label.h"

namespace {

TEST(Text, FloatsPrintInTheirShortestRoundTripForm) {
    struct Case {
        float v;
        const char* text;
    };
    for (Case c :
         {Case{0.1f, "0.1"}, Case{1.5f, "1.5"}, Case{0.0f, "0"}, Case{-3.25f, "-3.25"},
          Case{100.0f, "100"}, Case{1.0f / 3.0f, "0.33333334"}, Case{16777216.0f, "16777216"}}) {
        EXPECT_EQ(rt::floatText(c.v), c.text);
        EXPECT_EQ(std::stof(rt::floatText(c.v)), c.v);
    }
    EXPECT_EQ(rt::cat("Mode = ", 1, ", speed ", 0.5f, ", on ", true),
              "Mode = 1, speed 0.5, on True");
}

TEST(Text, Utf8AndUnitsConvertBothWays) {
    struct Case {
        const char* utf8;
        std::u16string units;
    };
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xc3\xa9", u"\u00e9"},                        // two bytes, one unit
        {"\xe6\x95\x91\xe6\x8f\xb4", u"\u6551\u63f4"},  // Chinese: one unit per character
        {"\xf0\x9f\x98\x80", u"\xd83d\xde00"},          // four bytes, two units
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::utf8ToUnits(c.utf8), c.units) << c.utf8;
        EXPECT_EQ(rt::unitsToUtf8(c.units), c.utf8);
    }
}

TEST(Text, InvalidUtf8AndLoneHalvesBecomeTheReplacementCharacter) {
    struct Case {
        const char* utf8;
        std::u16string units;
    };
    const Case cases[] = {
        {"a\xff"
         "b",
         u"a\ufffdb"},                            // not a lead byte
        {"\xe6\x95", u"\ufffd\ufffd"},            // cut short
        {"\xc0\xaf", u"\ufffd\ufffd"},            // "/" written with two bytes
        {"\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},  // ... and with three
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},  // half of a pair written as UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::utf8ToUnits(c.utf8), c.units);
    EXPECT_EQ(rt::unitsToUtf8(u"a\xd83d"), "a\xef\xbf\xbd");  // a reveal half way through a pair
}

// The comparison in place answers as comparing the written-out text would, also part way
// through a reveal.
TEST(Text, UnitsCompareWithUtf8AsTheirWrittenForm) {
    struct Case {
        std::u16string units;
        const char* utf8;
        bool same;
    };
    const Case cases[] = {
        {u"", "", true},
        {u"", "a", false},
        {u"a", "", false},
        {u"Rescue", "Rescue", true},
        {u"Rescu", "Rescue", false},  // one character short
        {u"Rescue!", "Rescue", false},
        {u"\u6551\u63f4", "\xe6\x95\x91\xe6\x8f\xb4", true},
        {u"\u6551", "\xe6\x95\x91\xe6\x8f\xb4", false},
        {u"\u6551\u63f4", "\xe6\x95\x91\xe6\x8f", false},  // the last character cut short
        {u"\xd83d\xde00", "\xf0\x9f\x98\x80", true},
        {u"a\xd83d", "a\xef\xbf\xbd", true},  // half of a pair shows as the replacement character
        {u"a\xd83d", "a\xf0\x9f\x98\x80", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::unitsEqualUtf8(c.units, c.utf8), c.same) << c.utf8;
}

// A label keeps its last answer: it follows the label's text and the text asked about.
TEST(Text, ALabelsKeptAnswerFollowsBothTexts) {
    rt::Label label;
    label.setText("Rescu");
    EXPECT_FALSE(label.shows("Rescue"));
    label.setUnits(u"Rescue");
    EXPECT_TRUE(label.shows("Rescue"));
    EXPECT_FALSE(label.shows("Rescue!"));
    EXPECT_TRUE(label.shows("Rescue"));
    label.setText("");
    EXPECT_FALSE(label.shows("Rescue"));
    EXPECT_TRUE(label.shows(""));
}

}  // namespace
