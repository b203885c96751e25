#pragma once
// JSON files kept parsed for the rest of the run while their text is unchanged. The level
// scene is loaded again for every level played, with the same twenty-one files; each is
// parsed once, and read again to compare only while its change time is recent (a file left
// alone for a few seconds is known unchanged by its stamp). Only files that parsed are kept,
// and the cache holds at most a bounded amount of text (the least recently used go first).
// Safe to use from a background load's worker thread.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>

#include "runtime/JsonLines.h"

namespace rt {

// The file parsed (its `error` set when it is not valid JSON); null when it cannot be read,
// is no regular file or is over `maxBytes`, with the reason in `problem` when given.
std::shared_ptr<const JsonWithLines> readJsonFile(
    const std::string& path, size_t maxBytes = std::numeric_limits<size_t>::max(),
    std::string* problem = nullptr);

// Drops every kept file (a benchmark of the first load).
void forgetJsonFiles();

}  // namespace rt
