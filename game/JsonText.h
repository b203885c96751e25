#pragma once
// JSON text written straight into a buffer, for what is sent every frame: no tree is built
// and the buffer keeps its memory from one frame to the next. The text is what
// `nlohmann::json::dump(-1, ' ', false, error_handler_t::replace)` prints for the same
// values, so a reader cannot tell them apart; keys are written in the order given, so a
// caller that wants that text names an object's keys in sorted order.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

class JsonText {
  public:
    // Starts a new text in the same buffer.
    void clear() {
        size_ = 0;
        comma_ = false;
    }
    // The text, valid until the next write or clear().
    const std::string& text() const {
        out_.resize(size_);
        return out_;
    }
    // The same, for reading while the text is still being written.
    std::string_view view() const { return std::string_view(out_.data(), size_); }
    size_t size() const { return size_; }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // `name` is a plain key: no quote, backslash or control character.
    void key(std::string_view name) {
        // The comma, the quoted name and the colon.
        char* p = room(name.size() + 4);
        if (comma_)
            *p++ = ',';
        *p++ = '"';
        p = copied(p, name);
        *p++ = '"';
        *p++ = ':';
        written(p);
        comma_ = false;
    }

    void number(double v);
    // `v` rounded to four decimals: the text of number(std::round(v * 1e4) / 1e4), written
    // without the general shortest-digits search.
    void rounded4(float v);
    void integer(int64_t v);
    void boolean(bool v) { value(v ? "true" : "false"); }
    void null() { value("null"); }
    void string(std::string_view s);
    // A value already written as JSON text.
    void raw(std::string_view json) { value(json); }
    void json(const nlohmann::json& j);

  private:
    // Room for `n` more characters (and a comma) at the end, written up to where written()
    // is told. The buffer is written through its characters: each call of the string's own
    // append costs more than the few characters it adds, in the browser build most of all.
    char* room(size_t n) {
        if (size_ + n + 1 > out_.size())
            grow(n + 1);
        return out_.data() + size_;
    }
    void written(const char* end) { size_ = static_cast<size_t>(end - out_.data()); }
    // `s` copied to `p`; the end of the copy. Most pieces are a few characters, which a loop
    // copies faster than a call.
    static char* copied(char* p, std::string_view s) {
        if (s.size() > 16)
            return p + s.copy(p, s.size());
        for (char c : s)
            *p++ = c;
        return p;
    }
    void grow(size_t n);
    void value(std::string_view text) {
        char* p = room(text.size());
        if (comma_)
            *p++ = ',';
        written(copied(p, text));
        comma_ = true;
    }
    void open(char c) {
        char* p = room(1);
        if (comma_)
            *p++ = ',';
        *p++ = c;
        written(p);
        comma_ = false;
    }
    void close(char c) {
        char* p = room(1);
        *p++ = c;
        written(p);
        comma_ = true;
    }

    // The characters written are the first size_ of out_; the rest is room.
    mutable std::string out_;
    size_t size_ = 0;
    bool comma_ = false;
};

}  // namespace game
