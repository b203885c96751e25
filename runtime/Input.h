#pragma once
// Virtual input: named axes (written by the on-screen joystick of a front end, the
// keyboard or the headless driver), the pointer position and the screen size in pixels.
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "runtime/Math.h"

namespace rt {

class Input {
  public:
    float axis(std::string_view name) const {
        auto it = axes_.find(name);
        return it == axes_.end() ? 0.0f : it->second;
    }
    // Looked up before it is made: a front end sets the same few axes every frame. Values
    // are kept to steps of 1/1024 of full deflection, finer than any stick or key gives, so
    // that a replay holds a change of an axis in a byte or two (runtime/replay/Replay.h).
    void setAxis(std::string_view name, float value) {
        value = std::round(value * kAxisSteps) / kAxisSteps;
        auto it = axes_.find(name);
        if (it == axes_.end()) {
            axes_.emplace(std::string(name), value);
            ++axisSet_;
            ++changes_;
        } else if (it->second != value) {
            it->second = value;
            ++changes_;
        }
    }
    void clearAxes() {
        if (axes_.empty())
            return;
        axes_.clear();
        ++axisSet_;
        ++changes_;
    }
    const std::map<std::string, float, std::less<>>& axes() const { return axes_; }

    // Pointer position in screen pixels, origin at the lower left.
    Vec2 pointer() const { return pointer_; }
    void setPointer(Vec2 p) {
        if (p != pointer_)
            ++changes_;
        pointer_ = p;
    }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int w, int h) {
        if (w != width_ || h != height_)
            ++changes_;
        width_ = w;
        height_ = h;
    }

    // Counts of changes, so that a reader (the replay recorder, every frame) learns at once
    // whether anything changed since it last looked: any value, pointer or screen size;
    // and the set of axes (one added, or all cleared).
    uint64_t changes() const { return changes_; }
    uint64_t axisSetChanges() const { return axisSet_; }

    static constexpr float kAxisSteps = 1024.0f;

  private:
    std::map<std::string, float, std::less<>> axes_;
    Vec2 pointer_{0.0f};
    int width_ = 1920;
    int height_ = 1080;
    uint64_t changes_ = 0;
    uint64_t axisSet_ = 0;
};

}  // namespace rt
