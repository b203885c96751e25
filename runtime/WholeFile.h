#pragma once
// Reading a whole file into memory: what every reader of outside files (scene files,
// settings, scenario files) starts with.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace rt {

// The bytes of the file at `path`, or nothing when it cannot be opened or read (a missing
// file, a folder, no permission).
std::optional<std::string> readWholeFile(const std::string& path);

// A read of a file that must be a regular file of at most a given size: its bytes, or why
// not ("not a regular file", "20000000 bytes, over the limit of 16777216", "cannot be read").
struct FileRead {
    std::optional<std::string> text;
    std::string problem;
};

// A device, a pipe or a folder is not read at all, and a file over `maxBytes` is refused
// before it is read (and stops being read should it grow past the limit meanwhile).
FileRead readRegularFile(const std::string& path,
                         size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace rt
