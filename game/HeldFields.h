#pragma once
// The fields of one snapshot entry as the page's reader holds them, each as the JSON text
// it was sent as: an entry of what changed carries only the fields whose text is not the
// one held, and `null` for a field held that is no longer there (docs/WEB_BRIDGE.md). The
// texts of an entry sit in one string, since a level holds many entries of a few short
// fields each.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/JsonText.h"

namespace game {

template <size_t N>
class HeldFields {
  public:
    using Texts = std::array<std::string_view, N>;  // empty: no such field

    // Whether the reader holds the entry at all (it got it since it was last forgotten).
    bool held() const { return held_; }
    std::string_view operator[](size_t i) const {
        const uint32_t from = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(from, ends_[i] - from);
    }
    bool same(const Texts& now) const {
        for (size_t i = 0; i < N; ++i)
            if ((*this)[i] != now[i])
                return false;
        return held_;
    }
    // `now` may show the texts held: they are gathered in `scratch`, which gets the old ones.
    void hold(const Texts& now, std::string& scratch) {
        scratch.clear();
        for (size_t i = 0; i < N; ++i) {
            scratch.append(now[i]);
            ends_[i] = static_cast<uint32_t>(scratch.size());
        }
        text_.swap(scratch);
        held_ = true;
    }
    void forget() {
        text_.clear();
        ends_.fill(0);
        held_ = false;
    }
    // Field `i` under `key` when the reader holds another value: `null` for a field it holds
    // that is gone (or, for an entry it does not hold field by field, a field not there).
    void writeChange(JsonText& out, size_t i, const char* key, std::string_view now) const {
        if (held_ && (*this)[i] == now)
            return;
        out.key(key);
        if (now.empty())
            out.null();
        else
            out.raw(now);
    }

  private:
    std::string text_;
    std::array<uint32_t, N> ends_{};
    bool held_ = false;
};

}  // namespace game
