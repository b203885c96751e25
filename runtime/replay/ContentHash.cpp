#include "runtime/replay/ContentHash.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "runtime/Text.h"
#include "runtime/WholeFile.h"

namespace rt {

std::string contentHash(const std::string& folder) {
    ContentHasher hasher(folder);
    hasher.hashOn(std::numeric_limits<size_t>::max());
    return hasher.value();
}

ContentHasher::ContentHasher(std::string folder) : folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Each file's path within the folder is read off its path as listed (relative() would
    // ask the file system about every folder on the way, dear in the browser's).
    const fs::path base = fs::path(folder_).lexically_normal();
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files_.push_back(
                it->path().lexically_normal().lexically_relative(base).generic_string());
    if (ec)
        throw std::runtime_error(cat(folder_, ": cannot read the content folder: ", ec.message()));
    std::sort(files_.begin(), files_.end());
}

void ContentHasher::hashOn(size_t bytes) {
    // At least one file a call, so that every call moves on.
    size_t hashed = 0;
    while (!done()) {
        const std::string& file = files_[next_];
        // Read whole at once: a read a character at a time cost the browser's start tens
        // of milliseconds.
        const std::optional<std::string> text =
            readWholeFile((std::filesystem::path(folder_) / file).string());
        if (!text)
            throw std::runtime_error(cat(folder_, "/", file, ": cannot read it"));
        hash_.add(file);
        hash_.add(*text);
        hashed += text->size();
        ++next_;
        if (hashed >= bytes)
            break;
    }
}

std::string ContentHasher::value() const {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    const uint64_t v = hash_.value();
    for (int i = 0; i < 16; ++i)
        out[static_cast<size_t>(15 - i)] = digits[(v >> (4 * i)) & 0xFu];
    return out;
}

}  // namespace rt
