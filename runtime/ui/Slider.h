#pragma once
// A slider: its range clamps the value.
#include <algorithm>
#include <cstdint>

#include "runtime/Component.h"
#include "runtime/LookVersion.h"
#include "runtime/Reflection.h"

namespace rt {

class Slider final : public Component {
    RT_TYPE(Slider)
  public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float lo, float hi) {
        hi = std::max(lo, hi);
        if (lo != min_ || hi != max_) {
            min_ = lo;
            max_ = hi;
            look_.raise(gameObject());
        }
        setValue(value_);
    }
    float value() const { return value_; }
    void setValue(float v) {
        v = std::clamp(v, min_, max_);
        if (v == value_)
            return;
        value_ = v;
        look_.raise(gameObject());
    }
    // Rises with each change of the range or the value.
    uint32_t lookVersion() const { return look_.value(); }

  private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    LookVersion look_;
};

}  // namespace rt
