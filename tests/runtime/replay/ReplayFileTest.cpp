// The replay file: what goes in comes out, and a file that cannot be played (another
// version, other content, damaged, cut short, absurdly big) is refused with where and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/replay/Replay.h"

namespace {

// Builds 701 mostly quiet frames with events at fixed indexes, so the frame number in a failed
// comparison leads to the field that was lost. Multiples of 50 also move axis 0, so frames 200,
// 300, 400 and 500 mix two kinds of input. Tests call this repeatedly and compare the results, so
// it must return the same replay on each call.
rt::Replay sample() {
    rt::Replay r;
    r.contentHash = "0123456789abcdef";
    r.start.scene = "GamePlay";
    r.start.level = "wild 4";
    r.start.randomState = 0x1234567890abcdefULL;
    r.start.language = rt::Language::Chinese;
    r.start.store = {{"Coins", 5000}, {"Mode", 1}, {"Clevelss", -3}};
    // An int, a bool and a float, so a value's type has to come back along with it. The float is
    // the one compared after reading, through describe().
    r.start.statics = {{"QzCars_Selection", "c_no", rt::Value(int32_t{2})},
                       {"QzTIMER", "ispause", rt::Value(true)},
                       {"Some", "speed", rt::Value(0.25f)}};
    r.start.time.time = 41.5;
    r.start.time.frameCount = 2490;
    r.start.time.physicsAccumulator = 0.0125;
    r.start.axes = {{"Horizontal", 0.5f}};
    r.start.screenWidth = 390;
    r.start.screenHeight = 844;
    // Frames refer to axes and presses by index into these two lists: axis 1 is "Mouse Y" and
    // press 0 is "/Canvas/UI/Pause". Reordering a list changes what the frames below mean.
    r.axisNames = {"Horizontal", "Mouse Y"};
    r.pressPaths = {"/Canvas/UI/Pause", "/Canvas/Pause/Resume"};
    for (int i = 0; i < 700; ++i) {
        rt::ReplayFrame f;
        f.dt = i < 600 ? 1.0f / 60.0f : 0.0213f;
        // The value cycles with i % 3: frame 0 gives -0.25, frame 50 gives 0.25 and frame 100
        // gives 0, so an entry of zero has to survive as an entry.
        if (i % 50 == 0)
            f.axes.emplace_back(0, static_cast<float>(i % 3) * 0.25f - 0.25f);
        if (i == 100)
            f.axes.emplace_back(1, 0.3333f);  // off the input's grid: written whole
        if (i == 200)
            f.pointer = rt::Vec2(120.5f, 300.0f);
        if (i == 300)
            f.screen = std::pair(844, 390);
        // Order and repeats within one frame must be kept.
        if (i == 400)
            f.presses = {0, 1, 0};
        if (i == 500) {
            rt::ReplayAnswer video;
            video.request = 3;
            video.granted = true;
            rt::ReplayAnswer info;
            info.request = 4;
            info.isChannelInfo = true;
            info.info.mail = "help@example.org";
            info.info.showLogout = true;
            info.info.platform = -7;
            f.answers = {video, info};
        }
        r.frames.push_back(f);
    }
    rt::ReplayFrame last;
    last.runs = false;
    last.presses = {1};
    r.frames.push_back(last);
    r.outcome = "won, time left 0:12, coins 5000";
    r.endHash = 0xfeedface12345678ULL;
    return r;
}

// Returns the refusal's text, or "(accepted)", which matches none of the texts the tests look for,
// so a wrongly accepted file fails them. Only ReplayError is caught; another exception type
// escapes and fails the test.
std::string refusal(const std::string& bytes) {
    try {
        rt::decodeReplay(bytes, "run.rpl");
    } catch (const rt::ReplayError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(ReplayFile, WhatIsWrittenIsReadBack) {
    const rt::Replay in = sample();
    const std::string bytes = rt::encodeReplay(in);
    // 701 frames in under 700 bytes is less than a byte a frame, even with the names, paths and
    // texts counted in.
    EXPECT_LT(bytes.size(), 700u);  // quiet frames go as counts
    const rt::Replay out = rt::decodeReplay(bytes, "run.rpl");
    EXPECT_EQ(out.contentHash, in.contentHash);
    EXPECT_EQ(out.start.level, "wild 4");
    EXPECT_EQ(out.start.randomState, in.start.randomState);
    EXPECT_EQ(out.start.language, rt::Language::Chinese);
    EXPECT_EQ(out.start.store, in.start.store);
    ASSERT_EQ(out.start.statics.size(), 3u);
    EXPECT_EQ(out.start.statics[2].value.describe(), in.start.statics[2].value.describe());
    EXPECT_EQ(out.start.time.time, 41.5);
    EXPECT_EQ(out.start.time.frameCount, 2490u);
    EXPECT_EQ(out.start.screenHeight, 844);
    EXPECT_EQ(out.axisNames, in.axisNames);
    EXPECT_EQ(out.pressPaths, in.pressPaths);
    ASSERT_EQ(out.frames.size(), in.frames.size());
    for (size_t i = 0; i < in.frames.size(); ++i) {
        const rt::ReplayFrame& a = in.frames[i];
        const rt::ReplayFrame& b = out.frames[i];
        // Compared exactly, not within a tolerance: a frame length that comes back slightly
        // different would already be a different run.
        EXPECT_EQ(a.dt, b.dt) << "frame " << i;
        EXPECT_EQ(a.runs, b.runs) << "frame " << i;
        EXPECT_EQ(a.axes, b.axes) << "frame " << i;
        EXPECT_EQ(a.pointer, b.pointer) << "frame " << i;
        EXPECT_EQ(a.screen, b.screen) << "frame " << i;
        EXPECT_EQ(a.presses, b.presses) << "frame " << i;
        ASSERT_EQ(a.answers.size(), b.answers.size()) << "frame " << i;
        for (size_t k = 0; k < a.answers.size(); ++k) {
            EXPECT_EQ(a.answers[k].request, b.answers[k].request);
            EXPECT_EQ(a.answers[k].granted, b.answers[k].granted);
            EXPECT_EQ(a.answers[k].info.mail, b.answers[k].info.mail);
            EXPECT_EQ(a.answers[k].info.showLogout, b.answers[k].info.showLogout);
            EXPECT_EQ(a.answers[k].info.platform, b.answers[k].info.platform);
        }
    }
    EXPECT_EQ(out.outcome, in.outcome);
    EXPECT_EQ(out.endHash, in.endHash);
}

TEST(ReplayFile, AnotherVersionOrOtherContentIsRefusedSayingWhich) {
    std::string bytes = rt::encodeReplay(sample());
    bytes[4] = 2;  // the version, right after the four letters
    // The edit must be reported as a version, not as damage, so the version has to be judged
    // before anything that would call the bytes damaged.
    EXPECT_EQ(refusal(bytes), "run.rpl: a replay of version 2; this build plays version 1 only");
    try {
        // Decoding is given no content hash to compare with, so this is a separate call that takes
        // an already decoded replay.
        rt::checkReplayContent(sample(), "fedcba9876543210", "run.rpl");
        FAIL() << "other content was accepted";
    } catch (const rt::ReplayError& e) {
        EXPECT_STREQ(e.what(),
                     "run.rpl: recorded with content 0123456789abcdef, but this build's content "
                     "is fedcba9876543210: a scene file differs, so the run would not be the same");
    }
    EXPECT_NO_THROW(rt::checkReplayContent(sample(), "0123456789abcdef", "run.rpl"));
    EXPECT_EQ(refusal("PK\x03\x04 not a replay"),
              "run.rpl: byte 0 (the file's start): this is not a replay file");
}

TEST(ReplayFile, DamageIsFoundAndPlaced) {
    const std::string good = rt::encodeReplay(sample());
    // A byte changed anywhere after the content hash breaks a checksum, which names the
    // part and its bytes; one cut short says where it ends.
    struct Case {
        size_t at;
        const char* part;
    };
    const size_t headerByte = 30;
    // The 60 depends on sample(): a much longer outcome text would grow the end part until this
    // offset no longer fell among the frames.
    const size_t frameByte = good.size() - 60;  // the end part holds the last 45 or so
    const size_t endByte = good.size() - 6;
    for (const Case& c : {Case{headerByte, "the header"}, Case{frameByte, "frames from"},
                          Case{endByte, "the end"}}) {
        std::string bad = good;
        // XOR with a nonzero constant changes the byte whatever it held before.
        bad[c.at] = static_cast<char>(bad[c.at] ^ 0x5A);
        const std::string why = refusal(bad);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the file and byte.
        EXPECT_EQ(why.rfind("run.rpl: byte", 0), 0u) << why;
        EXPECT_NE(why.find(c.part), std::string::npos) << why;
        // The changed byte may belong to a length or count, in which case the part can seem cut
        // short or not fit before its checksum is compared.
        EXPECT_TRUE(why.find("damaged") != std::string::npos ||
                    why.find("cut short") != std::string::npos ||
                    why.find("fit") != std::string::npos)
            << why;
    }
    // The cuts fall inside the four opening letters, early in the file, halfway through, and one
    // byte before the end.
    for (size_t length : {size_t{3}, size_t{30}, good.size() / 2, good.size() - 1}) {
        const std::string why = refusal(good.substr(0, length));
        EXPECT_NE(why.find("run.rpl: byte "), std::string::npos) << length << ": " << why;
        EXPECT_TRUE(why.find("cut short") != std::string::npos ||
                    why.find("not a replay") != std::string::npos ||
                    why.find("fit") != std::string::npos)
            << length << ": " << why;
    }
    EXPECT_NE(refusal(good + "x").find("bytes after the end"), std::string::npos);
}

TEST(ReplayFile, AnAbsurdlyBigFileIsRefusedBeforeItIsRead) {
    const auto path = std::filesystem::temp_directory_path() / "rescue-replay-absurd.rpl";
    {
        // The inner block closes the stream, so the four letters are on disk before the file is
        // resized.
        std::ofstream out(path, std::ios::binary);
        out << "RPLY";
    }
    // The unsigned literal matters: 3u << 30 is 3221225472, which fits 32 unsigned bits but not 32
    // signed ones. The same number is expected in the message.
    std::filesystem::resize_file(path, 3u << 30);  // 3 GiB, sparse: nothing is written
    try {
        rt::readReplayFile(path.string());
        FAIL() << "the big file was read";
    } catch (const rt::ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find("3221225472 bytes is more than a replay can be"),
                  std::string::npos)
            << e.what();
    }
    std::filesystem::remove(path);
    const auto roundTrip = std::filesystem::temp_directory_path() / "rescue-replay-round.rpl";
    rt::writeReplayFile(roundTrip.string(), sample());
    EXPECT_EQ(rt::readReplayFile(roundTrip.string()).endHash, sample().endHash);
    std::filesystem::remove(roundTrip);
}

}  // namespace
