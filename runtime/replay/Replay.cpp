// Replay files written and read (the format: Replay.h). Index, in file order:
//   kMagic, kFramesPerBlock, frame flags, kAxisGrid   the file's constants
//   crc32, zigzag, unzigzag   checksums; signed numbers as variable-length unsigned ones
//   Writer, Reader       bytes out; bytes in, every problem naming its byte
//   writeValue/readValue, writeInfo/readInfo, writeTime/readTime   the start state's parts
//   header, readHeader   the format version, content hash, seed, language, store and statics
//   onGrid, AxisMemory, writeFrame, readFrame   one frame, its axes as steps on the grid
//   appendChecked, checkedPart   a part with its length and checksum
//   encodeReplay, decodeReplay   a whole replay, in blocks of frames
//   readReplayFile, writeReplayFile   the same on disk
#include "runtime/replay/Replay.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "runtime/Input.h"
#include "runtime/Text.h"

namespace rt {

namespace {

constexpr char kMagic[4] = {'R', 'P', 'L', 'Y'};
constexpr size_t kFramesPerBlock = 256;

// Frame flags.
constexpr uint8_t kNewDt = 1;
constexpr uint8_t kAxes = 2;
constexpr uint8_t kPointer = 4;
constexpr uint8_t kScreen = 8;
constexpr uint8_t kPresses = 16;
constexpr uint8_t kAnswers = 32;
constexpr uint8_t kNoRun = 64;
constexpr uint8_t kRepeat = 128;  // alone: a count of quiet frames with the same frame time

// Axis values on the input's grid (rt::Input keeps them to it) take a byte or two as the
// change from the axis' last value; any other value is written whole.
constexpr float kAxisGrid = Input::kAxisSteps;

uint32_t crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes)
        c = table[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint64_t zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t unzigzag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1u);
}

class Writer {
  public:
    void byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
    void varint(uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<uint8_t>(v));
    }
    void signedVarint(int64_t v) { varint(zigzag(v)); }
    void fixed32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void fixed64(uint64_t v) {
        fixed32(static_cast<uint32_t>(v));
        fixed32(static_cast<uint32_t>(v >> 32));
    }
    void real(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        fixed32(bits);
    }
    void real(double d) {
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        fixed64(bits);
    }
    void text(std::string_view s) {
        varint(s.size());
        out.append(s);
    }
    std::string out;
};

// Reads `bytes`, which begin at `base` in the file; every problem names the byte.
class Reader {
  public:
    Reader(std::string_view bytes, size_t base, const std::string& where, std::string part)
        : bytes_(bytes), base_(base), where_(where), part_(std::move(part)) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw ReplayError(cat(where_, ": byte ", base_ + pos_, " (", part_, "): ", why));
    }
    // A problem of a stretch of bytes, which the message places itself.
    [[noreturn]] void failBytes(const std::string& why) const {
        throw ReplayError(cat(where_, ": ", why));
    }
    void setPart(std::string part) { part_ = std::move(part); }
    size_t offset() const { return base_ + pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t left() const { return bytes_.size() - pos_; }

    uint8_t byte() {
        if (pos_ >= bytes_.size())
            fail("the file ends here: it was cut short");
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = byte();
            v |= static_cast<uint64_t>(b & 0x7Fu) << shift;
            if (!(b & 0x80u))
                return v;
        }
        fail("a number runs on past ten bytes");
    }
    // A count or size, which cannot be more than the bytes left (each item takes one).
    size_t count(const char* what) {
        const uint64_t n = varint();
        if (n > left())
            fail(cat(what, " of ", n, " cannot fit in the ", left(), " bytes left"));
        return static_cast<size_t>(n);
    }
    int64_t signedVarint() { return unzigzag(varint()); }
    int32_t int32(const char* what) {
        const int64_t v = signedVarint();
        if (v < INT32_MIN || v > INT32_MAX)
            fail(cat(what, " ", v, " is not a 32-bit number"));
        return static_cast<int32_t>(v);
    }
    uint32_t fixed32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(byte()) << (8 * i);
        return v;
    }
    uint64_t fixed64() {
        const uint64_t low = fixed32();
        return low | (static_cast<uint64_t>(fixed32()) << 32);
    }
    float real32() {
        const uint32_t bits = fixed32();
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    double real64() {
        const uint64_t bits = fixed64();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string text() {
        const size_t n = count("a text");
        std::string s(bytes_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    std::string_view take(size_t n) {
        if (n > left())
            fail(cat("a part of ", n, " bytes is cut short after ", left()));
        std::string_view s = bytes_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    uint32_t index(size_t size, const char* what) {
        const uint64_t i = varint();
        if (i >= size)
            fail(cat(what, " ", i, " is not in the list of ", size));
        return static_cast<uint32_t>(i);
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
    size_t base_;
    const std::string& where_;
    std::string part_;
};

void writeValue(Writer& w, const Value& v) {
    w.byte(static_cast<uint8_t>(v.kind()));
    if (const auto* i = v.as<int32_t>())
        w.signedVarint(*i);
    else if (const auto* f = v.as<float>())
        w.real(*f);
    else if (const auto* b = v.as<bool>())
        w.byte(*b ? 1 : 0);
    else if (const auto* t = v.as<std::string>())
        w.text(*t);
}

Value readValue(Reader& r) {
    switch (static_cast<Kind>(r.byte())) {
        case Kind::Int:
            return Value(r.int32("a static number"));
        case Kind::Float:
            return Value(r.real32());
        case Kind::Bool:
            return Value(r.byte() != 0);
        case Kind::Text:
            return Value(r.text());
        case Kind::None:
            return Value();
        default:
            r.fail("a static field of a kind a replay does not hold");
    }
}

void writeInfo(Writer& w, const ChannelInfo& info) {
    for (const ChannelInfoField& f : kChannelInfoFields) {
        if (f.number)
            w.signedVarint(info.*f.number);
        else if (f.text)
            w.text(info.*f.text);
        else
            w.byte(info.*f.flag ? 1 : 0);
    }
}

ChannelInfo readInfo(Reader& r) {
    ChannelInfo info;
    for (const ChannelInfoField& f : kChannelInfoFields) {
        if (f.number)
            info.*f.number = r.int32(f.name);
        else if (f.text)
            info.*f.text = r.text();
        else
            info.*f.flag = r.byte() != 0;
    }
    return info;
}

void writeTime(Writer& w, const GameTime& t) {
    w.real(t.timeScale);
    w.real(t.fixedDeltaTime);
    w.real(t.maximumDeltaTime);
    w.signedVarint(t.maxFixedStepsPerFrame);
    w.real(t.unscaledDeltaTime);
    w.real(t.time);
    w.real(t.unscaledTime);
    w.varint(t.frameCount);
    w.real(t.frameDelta);
    w.real(t.physicsAccumulator);
}

GameTime readTime(Reader& r) {
    GameTime t;
    t.timeScale = r.real32();
    t.fixedDeltaTime = r.real32();
    t.maximumDeltaTime = r.real32();
    t.maxFixedStepsPerFrame = r.int32("the most fixed steps per frame");
    t.unscaledDeltaTime = r.real32();
    t.time = r.real64();
    t.unscaledTime = r.real64();
    t.frameCount = r.varint();
    t.frameDelta = r.real32();
    t.physicsAccumulator = r.real64();
    return t;
}

std::string header(const Replay& replay) {
    const ReplayStart& s = replay.start;
    Writer w;
    w.text(s.scene);
    w.text(s.level);
    w.fixed64(s.randomState);
    w.byte(s.language == Language::Chinese ? 1 : 0);
    w.varint(s.store.size());
    for (const auto& [key, value] : s.store) {
        w.text(key);
        w.signedVarint(value);
    }
    w.varint(s.statics.size());
    for (const ReplayStatic& st : s.statics) {
        w.text(st.type);
        w.text(st.field);
        writeValue(w, st.value);
    }
    writeTime(w, s.time);
    w.varint(s.axes.size());
    for (const auto& [name, value] : s.axes) {
        w.text(name);
        w.real(value);
    }
    w.real(s.pointer.x);
    w.real(s.pointer.y);
    w.signedVarint(s.screenWidth);
    w.signedVarint(s.screenHeight);
    for (const auto* list : {&replay.axisNames, &replay.pressPaths}) {
        w.varint(list->size());
        for (const std::string& name : *list)
            w.text(name);
    }
    w.varint(replay.frames.size());
    return w.out;
}

void readHeader(Reader& r, Replay& replay, size_t& frameCount) {
    ReplayStart& s = replay.start;
    s.scene = r.text();
    s.level = r.text();
    s.randomState = r.fixed64();
    s.language = r.byte() ? Language::Chinese : Language::English;
    for (size_t n = r.count("a store of keys"); n > 0; --n) {
        std::string key = r.text();
        s.store.emplace_back(std::move(key), r.int32("a store value"));
    }
    for (size_t n = r.count("a list of static fields"); n > 0; --n) {
        ReplayStatic st;
        st.type = r.text();
        st.field = r.text();
        st.value = readValue(r);
        s.statics.push_back(std::move(st));
    }
    s.time = readTime(r);
    for (size_t n = r.count("a list of axes"); n > 0; --n) {
        std::string name = r.text();
        s.axes.emplace_back(std::move(name), r.real32());
    }
    s.pointer.x = r.real32();
    s.pointer.y = r.real32();
    s.screenWidth = r.int32("the screen width");
    s.screenHeight = r.int32("the screen height");
    for (auto* list : {&replay.axisNames, &replay.pressPaths})
        for (size_t n = r.count("a list of names"); n > 0; --n)
            list->push_back(r.text());
    frameCount = static_cast<size_t>(r.varint());
}

bool onGrid(float v, int64_t& step) {
    const float scaled = v * kAxisGrid;
    if (!(std::fabs(scaled) <= 1.0e6f) || std::floor(scaled) != scaled)
        return false;
    step = static_cast<int64_t>(scaled);
    return true;
}

// Axis values as the frames go, for writing and reading changes as steps.
struct AxisMemory {
    std::vector<float> last;
};

void writeFrame(Writer& w, const ReplayFrame& f, float& dt, AxisMemory& axes) {
    uint8_t flags = 0;
    if (f.dt != dt)
        flags |= kNewDt;
    if (!f.axes.empty())
        flags |= kAxes;
    if (f.pointer)
        flags |= kPointer;
    if (f.screen)
        flags |= kScreen;
    if (!f.presses.empty())
        flags |= kPresses;
    if (!f.answers.empty())
        flags |= kAnswers;
    if (!f.runs)
        flags |= kNoRun;
    w.byte(flags);
    if (flags & kNewDt) {
        w.real(f.dt);
        dt = f.dt;
    }
    if (flags & kAxes) {
        w.varint(f.axes.size());
        for (const auto& [index, value] : f.axes) {
            int64_t step = 0;
            int64_t lastStep = 0;
            float& last = axes.last[index];
            if (onGrid(value, step) && onGrid(last, lastStep)) {
                w.varint(static_cast<uint64_t>(index) << 1);
                w.signedVarint(step - lastStep);
            } else {
                w.varint((static_cast<uint64_t>(index) << 1) | 1u);
                w.real(value);
            }
            last = value;
        }
    }
    if (f.pointer) {
        w.real(f.pointer->x);
        w.real(f.pointer->y);
    }
    if (f.screen) {
        w.signedVarint(f.screen->first);
        w.signedVarint(f.screen->second);
    }
    if (flags & kPresses) {
        w.varint(f.presses.size());
        for (uint32_t p : f.presses)
            w.varint(p);
    }
    if (flags & kAnswers) {
        w.varint(f.answers.size());
        for (const ReplayAnswer& a : f.answers) {
            w.varint((static_cast<uint64_t>(a.request) << 1) | (a.isChannelInfo ? 1u : 0u));
            if (a.isChannelInfo)
                writeInfo(w, a.info);
            else
                w.byte(a.granted ? 1 : 0);
        }
    }
}

void readFrame(Reader& r, const Replay& replay, uint8_t flags, float& dt, AxisMemory& axes,
               ReplayFrame& f) {
    if (flags & kNewDt)
        dt = r.real32();
    f.dt = dt;
    f.runs = !(flags & kNoRun);
    if (flags & kAxes) {
        for (size_t n = r.count("a list of axis changes"); n > 0; --n) {
            const uint64_t head = r.varint();
            const uint64_t index = head >> 1;
            if (index >= replay.axisNames.size())
                r.fail(cat("axis ", index, " is not in the list of ", replay.axisNames.size()));
            float& last = axes.last[static_cast<size_t>(index)];
            float value = 0.0f;
            if (head & 1u) {
                value = r.real32();
            } else {
                int64_t lastStep = 0;
                onGrid(last, lastStep);
                value = static_cast<float>(lastStep + r.signedVarint()) / kAxisGrid;
            }
            last = value;
            f.axes.emplace_back(static_cast<uint32_t>(index), value);
        }
    }
    if (flags & kPointer) {
        const float x = r.real32();
        f.pointer = Vec2(x, r.real32());
    }
    if (flags & kScreen) {
        const int32_t width = r.int32("the screen width");
        f.screen = std::pair(width, r.int32("the screen height"));
    }
    if (flags & kPresses)
        for (size_t n = r.count("a list of presses"); n > 0; --n)
            f.presses.push_back(r.index(replay.pressPaths.size(), "button"));
    if (flags & kAnswers) {
        for (size_t n = r.count("a list of answers"); n > 0; --n) {
            ReplayAnswer a;
            const uint64_t head = r.varint();
            if ((head >> 1) > UINT32_MAX)
                r.fail("a request number past 32 bits");
            a.request = static_cast<uint32_t>(head >> 1);
            a.isChannelInfo = (head & 1u) != 0;
            if (a.isChannelInfo)
                a.info = readInfo(r);
            else
                a.granted = r.byte() != 0;
            f.answers.push_back(std::move(a));
        }
    }
}

void appendChecked(Writer& file, const std::string& part) {
    file.varint(part.size());
    file.out.append(part);
    file.fixed32(crc32(part));
}

// A part written by appendChecked: its bytes once its checksum is right.
std::string_view checkedPart(Reader& file, const std::string& what) {
    file.setPart(what);
    const size_t size = file.count("a part");
    const size_t begin = file.offset();
    std::string_view part = file.take(size);
    const uint32_t sum = file.fixed32();
    if (sum != crc32(part))
        file.failBytes(cat("bytes ", begin, " to ", begin + size - 1, " (", what,
                           ") are damaged: their checksum does not match"));
    return part;
}

}  // namespace

std::string encodeReplay(const Replay& replay) {
    Writer file;
    file.out.append(kMagic, sizeof kMagic);
    file.varint(replay.version);
    file.text(replay.contentHash);
    appendChecked(file, header(replay));
    float dt = 0.0f;
    AxisMemory axes;
    axes.last.assign(replay.axisNames.size(), 0.0f);
    for (const auto& [index, value] : replay.start.axes)
        for (size_t i = 0; i < replay.axisNames.size(); ++i)
            if (replay.axisNames[i] == index)
                axes.last[i] = value;
    for (size_t first = 0; first < replay.frames.size(); first += kFramesPerBlock) {
        Writer block;
        const size_t end = std::min(replay.frames.size(), first + kFramesPerBlock);
        for (size_t i = first; i < end;) {
            const ReplayFrame& f = replay.frames[i];
            size_t same = 1;
            if (f.quiet() && f.dt == dt)
                while (i + same < end && replay.frames[i + same].quiet() &&
                       replay.frames[i + same].dt == dt)
                    ++same;
            if (same > 1) {
                block.byte(kRepeat);
                block.varint(same);
            } else {
                writeFrame(block, f, dt, axes);
            }
            i += same;
        }
        appendChecked(file, block.out);
    }
    Writer end;
    end.text(replay.outcome);
    end.fixed64(replay.endHash);
    appendChecked(file, end.out);
    return file.out;
}

Replay decodeReplay(std::string_view bytes, const std::string& where) {
    Reader file(bytes, 0, where, "the file's start");
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        file.fail("this is not a replay file");
    file.take(sizeof kMagic);
    Replay replay;
    file.setPart("the version");
    const uint64_t version = file.varint();
    if (version != kReplayVersion)
        throw ReplayError(cat(where, ": a replay of version ", version,
                              "; this build plays version ", kReplayVersion, " only"));
    replay.version = kReplayVersion;
    file.setPart("the content hash");
    replay.contentHash = file.text();

    size_t frameCount = 0;
    {
        std::string_view part = checkedPart(file, "the header");
        Reader r(part, file.offset() - 4 - part.size(), where, "the header");
        readHeader(r, replay, frameCount);
        if (!r.atEnd())
            r.fail("bytes left over after the header");
    }
    // Every frame takes a byte at least, unless repeated: a count beyond what a file of
    // the size limit could hold is damage, caught before anything is made for it.
    if (frameCount > kMaxReplayBytes * 128)
        file.fail(cat("a count of ", frameCount, " frames is more than a replay can hold"));
    AxisMemory axes;
    axes.last.assign(replay.axisNames.size(), 0.0f);
    for (const auto& [name, value] : replay.start.axes)
        for (size_t i = 0; i < replay.axisNames.size(); ++i)
            if (replay.axisNames[i] == name)
                axes.last[i] = value;
    float dt = 0.0f;
    while (replay.frames.size() < frameCount) {
        const size_t first = replay.frames.size();
        const std::string what = cat("frames from ", first);
        std::string_view part = checkedPart(file, what);
        Reader r(part, file.offset() - 4 - part.size(), where, what);
        const size_t end = std::min(frameCount, first + kFramesPerBlock);
        while (replay.frames.size() < end) {
            const uint8_t flags = r.byte();
            if (flags == kRepeat) {
                const uint64_t same = r.varint();
                if (same < 2 || same > end - replay.frames.size())
                    r.fail(cat("a run of ", same, " frames does not fit the block"));
                ReplayFrame quiet;
                quiet.dt = dt;
                replay.frames.insert(replay.frames.end(), static_cast<size_t>(same), quiet);
                continue;
            }
            ReplayFrame f;
            readFrame(r, replay, flags, dt, axes, f);
            if (!f.runs && replay.frames.size() + 1 != frameCount)
                r.fail("a frame that does not run can only be the last");
            replay.frames.push_back(std::move(f));
        }
        if (!r.atEnd())
            r.fail("bytes left over after the block's frames");
    }
    {
        std::string_view part = checkedPart(file, "the end");
        Reader r(part, file.offset() - 4 - part.size(), where, "the end");
        replay.outcome = r.text();
        replay.endHash = r.fixed64();
    }
    if (!file.atEnd())
        file.fail("bytes after the end of the replay");
    return replay;
}

void checkReplayContent(const Replay& replay, const std::string& contentHash,
                        const std::string& where) {
    if (replay.contentHash != contentHash)
        throw ReplayError(cat(where, ": recorded with content ", replay.contentHash,
                              ", but this build's content is ", contentHash,
                              ": a scene file differs, so the run would not be the same"));
}

Replay readReplayFile(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        throw ReplayError(cat(path, ": cannot read the replay: ", ec.message()));
    if (size > kMaxReplayBytes)
        throw ReplayError(cat(path, ": ", size, " bytes is more than a replay can be (",
                              kMaxReplayBytes, " at most); not read"));
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
        throw ReplayError(cat(path, ": cannot read the replay"));
    return decodeReplay(bytes, path);
}

void writeReplayFile(const std::string& path, const Replay& replay) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = encodeReplay(replay);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw ReplayError(cat(path, ": cannot write the replay"));
}

}  // namespace rt
