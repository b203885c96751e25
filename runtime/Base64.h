#pragma once
// Base64 (RFC 4648, with padding): binary data as text, where only text travels (the
// page's storage, the module's strings).
#include <optional>
#include <string>
#include <string_view>

namespace rt {

std::string toBase64(std::string_view bytes);
// None when `text` is not base64 (a wrong character, a wrong length or padding).
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace rt
