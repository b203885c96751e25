#pragma once
// A slider: its range clamps the value.
#include <algorithm>

#include "runtime/Component.h"
#include "runtime/Reflection.h"

namespace rt {

class Slider final : public Component {
    RT_TYPE(Slider)
  public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float lo, float hi) {
        min_ = lo;
        max_ = std::max(lo, hi);
        setValue(value_);
    }
    float value() const { return value_; }
    void setValue(float v) { value_ = std::clamp(v, min_, max_); }

  private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace rt
