#include "runtime/WholeFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace rt {

std::optional<std::string> readWholeFile(const std::string& path) {
    // A folder opens as a stream and reads as empty; it is not a file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
    if (!in)
        return std::nullopt;
    // One buffer of the file's size (the level scene reads a megabyte of files per load);
    // a file that grows or shrinks while it is read is still read to its end.
    std::string text;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec)
        text.resize(static_cast<size_t>(size));
    size_t got = std::fread(text.data(), 1, text.size(), in.get());
    text.resize(got);
    char chunk[4096];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, in.get()))
        text.append(chunk, n);
    if (std::ferror(in.get()))
        return std::nullopt;
    return text;
}

}  // namespace rt
