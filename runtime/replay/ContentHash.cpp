#include "runtime/replay/ContentHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "runtime/Text.h"
#include "runtime/replay/StateHash.h"

namespace rt {

std::string contentHash(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), folder).generic_string());
    if (ec)
        throw std::runtime_error(cat(folder, ": cannot read the content folder: ", ec.message()));
    std::sort(files.begin(), files.end());
    StateHash hash;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(folder) / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            throw std::runtime_error(cat(folder, "/", file, ": cannot read it"));
        hash.add(file);
        hash.add(bytes);
    }
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    const uint64_t v = hash.value();
    for (int i = 0; i < 16; ++i)
        out[static_cast<size_t>(15 - i)] = digits[(v >> (4 * i)) & 0xFu];
    return out;
}

}  // namespace rt
