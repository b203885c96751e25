#pragma once
// The hash of a content folder (every file's path and bytes, in path order) as 16 hex
// digits: a replay is only played on the content it was recorded with.
#include <string>

namespace rt {

// Throws std::runtime_error naming the folder when it cannot be read.
std::string contentHash(const std::string& folder);

}  // namespace rt
