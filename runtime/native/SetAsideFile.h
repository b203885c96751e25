#pragma once
// Moving a damaged file out of the way without losing it: it is renamed, never deleted, and
// the new name is one no file has yet.
#include <chrono>
#include <filesystem>

namespace rt {

// Renames `file` to "<file>.damaged-<UTC time>" (with "-1", "-2", ... added when that name
// is taken) and moves the companion files a database keeps beside it ("-wal", "-shm",
// "-journal") along under the same new name, so that none of them is ever applied to the
// fresh file that takes the old name. Returns the new name; throws std::runtime_error saying
// what could not be moved.
std::filesystem::path setAsideFile(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point now);

}  // namespace rt
