#pragma once
// The objects of a scene whose world pose, activity or drawn look changed, for a reader
// that looks at a few objects a frame instead of all of them (the view snapshot). Each
// object is listed at most once between two reads; a reader keeps its place (`end()` after
// its last read) and reads on from there.
//
// The list is dropped once everything in it has been read and something new comes, and
// when it grows long: a reader whose place was dropped is told so and looks at everything
// once. So a reader that reads every frame sees each change, and one that reads seldom
// (or a second reader) is never wrong, only slower.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

class SceneObject;

class ChangeLog {
  public:
    // Notes that `o` changed; `stamp` is the object's own record of where it was last listed
    // (0: never).
    void note(SceneObject* o, uint64_t& stamp) {
        if (stamp > readMark_)
            return;  // listed since the last read
        if (!entries_.empty() && (readMark_ == end() || entries_.size() >= kLongest)) {
            base_ = end();
            entries_.clear();
        }
        entries_.push_back(o);
        stamp = end();
    }
    uint64_t end() const { return base_ + entries_.size(); }
    // What changed from place `from` on, into `out`; false when some of it was dropped (or
    // `from` is no place of this list: the reader's last read was of another scene).
    bool read(uint64_t from, std::span<SceneObject* const>& out) {
        readMark_ = end();
        if (from < base_ || from > end()) {
            out = {};
            return false;
        }
        out = std::span<SceneObject* const>(entries_).subspan(static_cast<size_t>(from - base_));
        return true;
    }

  private:
    static constexpr size_t kLongest = 4096;
    std::vector<SceneObject*> entries_;
    uint64_t base_ = 0;      // the place of entries_[0]
    uint64_t readMark_ = 0;  // end() at the last read
};

}  // namespace rt
