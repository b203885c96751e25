#include "runtime/Text.h"

#include <fmt/format.h>

namespace rt {

std::string floatText(float v) {
    return fmt::format("{}", v);
}

std::string formatFixed(double v, int decimals) {
    return fmt::format("{:.{}f}", v, decimals);
}

std::u16string utf8ToUnits(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    auto bad = [&] {
        out.push_back(u'\uFFFD');
        ++i;
    };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            bad();
            continue;
        }
        if (i + len > s.size()) {
            bad();
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms (a character written with more bytes than it needs) are invalid.
        constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            bad();
            continue;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

namespace {

// Hands the UTF-8 bytes of `u` to `put`, one character at a time (a pointer and a count);
// stops early when `put` returns false, and says whether it ran to the end.
template <typename Put>
bool encodeUtf8(std::u16string_view u, Put put) {
    auto code = [&](uint32_t cp) {
        char b[4];
        size_t n;
        if (cp < 0x80) {
            b[0] = static_cast<char>(cp);
            n = 1;
        } else if (cp < 0x800) {
            b[0] = static_cast<char>(0xC0 | (cp >> 6));
            b[1] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 2;
        } else if (cp < 0x10000) {
            b[0] = static_cast<char>(0xE0 | (cp >> 12));
            b[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            b[2] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 3;
        } else {
            b[0] = static_cast<char>(0xF0 | (cp >> 18));
            b[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            b[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            b[3] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 4;
        }
        return put(b, n);
    };
    for (size_t i = 0; i < u.size(); ++i) {
        char16_t c = u[i];
        uint32_t cp;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
            u[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        } else {
            // A lone half of a pair (a reveal half way through a two-unit character)
            // cannot be written as UTF-8 and shows as the replacement character.
            cp = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
        }
        if (!code(cp))
            return false;
    }
    return true;
}

}  // namespace

std::string unitsToUtf8(std::u16string_view u) {
    std::string out;
    encodeUtf8(u, [&](const char* b, size_t n) {
        out.append(b, n);
        return true;
    });
    return out;
}

namespace {
// How many bytes unitsToUtf8 writes for `u`.
size_t utf8Length(std::u16string_view u) {
    size_t bytes = 0;
    for (size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
                   u[i + 1] <= 0xDFFF) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;  // the rest of the plane, and a lone half as U+FFFD
        }
    }
    return bytes;
}
}  // namespace

bool unitsEqualUtf8(std::u16string_view units, std::string_view utf8) {
    // A text part way through its reveal differs in length: that is told without encoding.
    if (utf8Length(units) != utf8.size())
        return false;
    size_t at = 0;
    const bool whole = encodeUtf8(units, [&](const char* b, size_t n) {
        if (utf8.size() - at < n || utf8.compare(at, n, std::string_view(b, n)) != 0)
            return false;
        at += n;
        return true;
    });
    return whole && at == utf8.size();
}

}  // namespace rt
