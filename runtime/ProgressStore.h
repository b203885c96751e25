#pragma once
// Persistent 32-bit signed integers under text keys: the game's only saved state.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rt {

class ProgressStore {
  public:
    virtual ~ProgressStore() = default;
    // The value under `key`, or `fallback` when the key was never written or cannot be read.
    virtual int32_t read(std::string_view key, int32_t fallback = 0) = 0;
    // Stores at once: the next read anywhere returns it.
    virtual void write(std::string_view key, int32_t value) = 0;
    // Removes every key (tests, and a player-facing reset if one is ever wanted).
    virtual void clear() = 0;
};

// Keeps the values in memory only: tests and the demo run.
class MemoryProgressStore final : public ProgressStore {
  public:
    int32_t read(std::string_view key, int32_t fallback = 0) override;
    void write(std::string_view key, int32_t value) override;
    void clear() override { values_.clear(); }
    const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

  private:
    std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace rt
