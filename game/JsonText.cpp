#include "game/JsonText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace game {

void JsonText::number(double v) {
    if (!std::isfinite(v)) {
        null();  // as the library writes them
        return;
    }
    // The library's own shortest round-trip form ("1.0", "0.0001", "1e+20").
    std::array<char, 64> buffer{};
    char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    value(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())));
}

namespace {

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

const char* digitPair(uint64_t twoDigits) {
    return &kDigitPairs[static_cast<size_t>(2 * twoDigits)];
}

// The decimal digits of `n`, written backwards to end before `end`; where they start.
char* wholeDigits(char* end, uint64_t n) {
    char* p = end;
    for (; n > UINT32_MAX; n /= 100) {
        p -= 2;
        std::memcpy(p, digitPair(n % 100), 2);
    }
    auto small = static_cast<uint32_t>(n);
    for (; small >= 100; small /= 100) {
        p -= 2;
        std::memcpy(p, digitPair(small % 100), 2);
    }
    if (small >= 10) {
        p -= 2;
        std::memcpy(p, digitPair(small), 2);
    } else {
        *--p = static_cast<char>('0' + small);
    }
    return p;
}

}  // namespace

void JsonText::rounded4(float v) {
    // Whole numbers are common (a scale of 1, a rotation's 0, a camera's 60 and 1000).
    if (std::fabs(v) < 1e6f) {
        const auto whole = static_cast<int32_t>(v);
        if (static_cast<float>(whole) == v) {
            char buffer[16];
            char* end = buffer + sizeof buffer;
            end[-2] = '.';
            end[-1] = '0';
            char* p = wholeDigits(end - 2, static_cast<uint32_t>(whole < 0 ? -whole : whole));
            if (std::signbit(v))
                *--p = '-';
            value(std::string_view(p, static_cast<size_t>(end - p)));
            return;
        }
    }
    const double x = double(v) * 1e4;
    int64_t units = 0;
    bool negative = false;
    if (std::fabs(x) < 1e14) {
        // std::round(x) without the call: at this size x less its whole part is exact.
        units = static_cast<int64_t>(x);
        const double rest = x - static_cast<double>(units);
        units += rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0;
        negative = std::signbit(x);
    } else {
        const double scaled = std::round(x);
        // Beyond 1e15 ten-thousandths the digits are no longer the value's own: leave it to
        // the general form (and non-finite values to null).
        if (!(std::fabs(scaled) < 1e15)) {
            number(scaled / 1e4);
            return;
        }
        units = static_cast<int64_t>(scaled);
        negative = std::signbit(scaled);
    }
    // A multiple of 1e-4 with at most 15 digits reads back as the same double from its plain
    // decimal digits, and no shorter text does, so these are the shortest digits too.
    const uint64_t magnitude = units < 0 ? uint64_t(-units) : uint64_t(units);
    // Written backwards into a small buffer, two digits at a time: the fraction without its
    // trailing zeros (or "0"), the point, the whole part, the sign (-0 keeps it, as the
    // library writes it). Most values fit 32 bits, whose division by a constant is a
    // multiplication (in WebAssembly a 64-bit one is a true division).
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    uint64_t whole = 0;
    uint32_t fraction = 0;
    if (magnitude <= UINT32_MAX) {
        const auto small = static_cast<uint32_t>(magnitude);
        fraction = small % 10000;
        whole = small / 10000;
    } else {
        fraction = static_cast<uint32_t>(magnitude % 10000);
        whole = magnitude / 10000;
    }
    if (fraction == 0) {
        *--p = '0';
    } else {
        p -= 4;
        std::memcpy(p, digitPair(fraction / 100), 2);
        std::memcpy(p + 2, digitPair(fraction % 100), 2);
        while (end[-1] == '0')
            --end;
    }
    *--p = '.';
    p = wholeDigits(p, whole);
    if (negative)
        *--p = '-';
    value(std::string_view(p, static_cast<size_t>(end - p)));
}

void JsonText::integer(int64_t v) {
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = wholeDigits(end, v < 0 ? 0 - uint64_t(v) : uint64_t(v));
    if (v < 0)
        *--p = '-';
    value(std::string_view(p, static_cast<size_t>(end - p)));
}

void JsonText::string(std::string_view s) {
    bool plain = true;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
            plain = false;
            break;
        }
    }
    if (!plain) {
        // Escapes, and a broken multi-byte character replaced, exactly as the library does.
        json(nlohmann::json(std::string(s)));
        return;
    }
    char* p = room(s.size() + 2);
    if (comma_)
        *p++ = ',';
    *p++ = '"';
    p = copied(p, s);
    *p++ = '"';
    written(p);
    comma_ = true;
}

void JsonText::grow(size_t n) {
    // Doubled, so a text written again each frame settles at a size that holds it.
    out_.resize(std::max(out_.size() * 2, size_ + n + 64));
}

void JsonText::json(const nlohmann::json& j) {
    value(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace game
