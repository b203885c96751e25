#include "runtime/WholeFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace rt {

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string overLimit(size_t bytes, size_t maxBytes) {
    return std::to_string(bytes) + " bytes, over the limit of " + std::to_string(maxBytes);
}

// Reads `in` to its end into `text`, which holds the expected size; false past `maxBytes`.
bool readToEnd(std::FILE* in, std::string& text, size_t maxBytes) {
    size_t got = std::fread(text.data(), 1, text.size(), in);
    text.resize(got);
    char chunk[4096];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, in)) {
        if (text.size() + n > maxBytes)
            return false;
        text.append(chunk, n);
    }
    return true;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
    // A folder opens as a stream and reads as empty; it is not a file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    FilePtr in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in)
        return std::nullopt;
    // One buffer of the file's size (the level scene reads a megabyte of files per load);
    // a file that grows or shrinks while it is read is still read to its end.
    std::string text;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec)
        text.resize(static_cast<size_t>(size));
    readToEnd(in.get(), text, std::numeric_limits<size_t>::max());
    if (std::ferror(in.get()))
        return std::nullopt;
    return text;
}

FileRead readRegularFile(const std::string& path, size_t maxBytes) {
    // The path is asked before the open (opening a pipe waits for its writer), and the open
    // file after it, so that what is read is what was checked.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {std::nullopt, "cannot be opened"};
    if (!S_ISREG(st.st_mode))
        return {std::nullopt, "not a regular file"};
    FilePtr in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in)
        return {std::nullopt, "cannot be opened"};
    if (::fstat(::fileno(in.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return {std::nullopt, "not a regular file"};
    const auto size = static_cast<size_t>(st.st_size);
    if (size > maxBytes)
        return {std::nullopt, overLimit(size, maxBytes)};
    std::string text(size, '\0');
    if (!readToEnd(in.get(), text, maxBytes))
        return {std::nullopt, "over the limit of " + std::to_string(maxBytes) + " bytes"};
    if (std::ferror(in.get()))
        return {std::nullopt, "cannot be read"};
    return {std::move(text), ""};
}

}  // namespace rt
