#pragma once
// Seedable random integers in half-open ranges. The generator and the mapping to a range
// are our own so that native and browser builds draw the same numbers from the same seed.
#include <cstdint>

namespace rt {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed1234abcdULL) { seed_(seed); }
    void seed(uint64_t s) { seed_(s); }
    // A whole number from min (included) up to max (excluded); min when max <= min.
    int32_t range(int32_t min, int32_t max);
    uint32_t nextU32();
    // The generator's whole state, to carry a run's randomness into a replay of it.
    uint64_t state() const { return state_; }
    void setState(uint64_t state) { state_ = state; }

  private:
    void seed_(uint64_t s);
    uint64_t state_ = 0;
};

}  // namespace rt
