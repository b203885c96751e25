#include "runtime/JsonLines.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace rt {

namespace {

// Walks the text for the parser and counts the line breaks it has passed.
struct CountingIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p = nullptr;
    int* line = nullptr;

    reference operator*() const { return *p; }
    CountingIterator& operator++() {
        if (*p == '\n')
            ++*line;
        ++p;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator t = *this;
        ++*this;
        return t;
    }
    bool operator==(const CountingIterator& o) const { return p == o.p; }
    bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

using Json = nlohmann::json;

// Builds the document like the library's own DOM parser and notes the line of each
// value by its pointer.
class LineSax {
  public:
    LineSax(Json& root, std::map<std::string, int>& lines, const int* line)
        : dom_(root, true), lines_(lines), line_(line) {}

    bool null() { return value(), dom_.null(); }
    bool boolean(bool v) { return value(), dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return value(), dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(), dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) {
        return value(), dom_.number_float(v, s);
    }
    bool string(std::string& v) { return value(), dom_.string(v); }
    bool binary(Json::binary_t& v) { return value(), dom_.binary(v); }
    bool start_object(std::size_t n) {
        value();
        stack_.push_back({false, -1, pointer(), {}});
        return dom_.start_object(n);
    }
    bool key(std::string& k) {
        Frame& f = stack_.back();
        lines_[f.base + "/" + k] = 1 + *line_;
        f.key = k;
        return dom_.key(k);
    }
    bool end_object() {
        stack_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        value();
        stack_.push_back({true, -1, pointer(), {}});
        return dom_.start_array(n);
    }
    bool end_array() {
        stack_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t pos, const std::string& /*tok*/,
                     const nlohmann::detail::exception& e) {
        errorByte = pos;
        errorText = e.what();
        return false;
    }

    std::size_t errorByte = 0;
    std::string errorText;

  private:
    struct Frame {
        bool array;
        int index;
        std::string base;
        std::string key;
    };
    // The pointer of the value being read now.
    std::string pointer() const {
        if (stack_.empty())
            return "";
        const Frame& f = stack_.back();
        return f.base + "/" + (f.array ? std::to_string(f.index) : f.key);
    }
    void value() {
        if (stack_.empty() || !stack_.back().array)
            return;
        Frame& f = stack_.back();
        ++f.index;
        lines_[f.base + "/" + std::to_string(f.index)] = 1 + *line_;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::map<std::string, int>& lines_;
    const int* line_;
    std::vector<Frame> stack_;
};

}  // namespace

int JsonWithLines::lineOf(const std::string& pointer) const {
    std::string p = pointer;
    for (;;) {
        auto it = lines.find(p);
        if (it != lines.end())
            return it->second;
        size_t slash = p.rfind('/');
        if (slash == std::string::npos || p.empty())
            return 0;
        p.resize(slash);
    }
}

JsonWithLines parseJsonWithLines(std::string_view text) {
    JsonWithLines out;
    int breaks = 0;
    CountingIterator first{text.data(), &breaks};
    CountingIterator last{text.data() + text.size(), &breaks};
    LineSax sax(out.root, out.lines, &breaks);
    if (!Json::sax_parse(first, last, &sax)) {
        out.error = sax.errorText.empty() ? "the text ends early" : sax.errorText;
        size_t upTo = std::min(sax.errorByte, text.size());
        out.errorLine = 1 + static_cast<int>(std::count(
                                text.begin(), text.begin() + static_cast<long>(upTo), '\n'));
        out.root = Json();
    }
    return out;
}

}  // namespace rt
