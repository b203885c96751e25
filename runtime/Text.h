#pragma once
// Text helpers shared by scripts: the runtime's default text form of numbers, string
// concatenation for log lines, and the 16-bit character units of a text.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {

// The default text form of a 32-bit float: the shortest text that reads back as the same
// float ("0.1", "1.5", "0", "-3.25", "1E+20" style exponents avoided below 1e16).
std::string floatText(float v);

template <typename T>
std::string toText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return floatText(static_cast<float>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else {
        return std::string(v);
    }
}

// cat("Mode = ", 1) == "Mode = 1"
template <typename... Ts>
std::string cat(const Ts&... parts) {
    std::string out;
    ((out += toText(parts)), ...);
    return out;
}

// UTF-8 <-> 16-bit units (UTF-16). Invalid UTF-8 bytes become U+FFFD.
std::u16string utf8ToUnits(std::string_view utf8);
std::string unitsToUtf8(std::u16string_view units);
// unitsToUtf8(units) == utf8, without writing the text out.
bool unitsEqualUtf8(std::u16string_view units, std::string_view utf8);

// Thousands grouping is not used by the game; numbers print as plain digits.
std::string formatFixed(double v, int decimals);

}  // namespace rt
