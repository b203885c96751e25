#pragma once
// The few text settings of the game (links, ad unit identifiers, switches), read from a
// settings file by the front end that starts the engine. A missing setting reads as its
// default; nothing is built into the code.
#include <map>
#include <string>
#include <string_view>

namespace rt {

class Settings {
  public:
    std::string get(std::string_view key, std::string_view fallback = {}) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string(fallback) : it->second;
    }
    bool flag(std::string_view key) const {
        std::string v = get(key);
        return v == "true" || v == "1" || v == "yes" || v == "on";
    }
    void set(std::string_view key, std::string value) {
        values_[std::string(key)] = std::move(value);
    }
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace rt
