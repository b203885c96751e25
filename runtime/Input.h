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
        if (it != axes_.end())
            it->second = value;
        else
            axes_.emplace(std::string(name), value);
    }
    void clearAxes() { axes_.clear(); }
    const std::map<std::string, float, std::less<>>& axes() const { return axes_; }

    // Pointer position in screen pixels, origin at the lower left.
    Vec2 pointer() const { return pointer_; }
    void setPointer(Vec2 p) { pointer_ = p; }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

    static constexpr float kAxisSteps = 1024.0f;

  private:
    std::map<std::string, float, std::less<>> axes_;
    Vec2 pointer_{0.0f};
    int width_ = 1920;
    int height_ = 1080;
};

}  // namespace rt
