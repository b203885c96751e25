#pragma once
// The hash of a content folder (every file's path and bytes, in path order) as 16 hex
// digits: a replay is only played on the content it was recorded with.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/replay/StateHash.h"

namespace rt {

// Throws std::runtime_error naming the folder when it cannot be read.
std::string contentHash(const std::string& folder);

// The same hash taken a part at a time (the browser's start takes it in short steps).
class ContentHasher {
  public:
    // Lists the folder's files; throws as contentHash does.
    explicit ContentHasher(std::string folder);
    bool done() const { return next_ == files_.size(); }
    // Hashes the next files (one at least) until at least `bytes` more bytes are hashed or
    // none are left; throws naming a file that cannot be read.
    void hashOn(size_t bytes);
    // The hash of the whole folder, once done().
    std::string value() const;

  private:
    std::string folder_;
    std::vector<std::string> files_;
    size_t next_ = 0;
    StateHash hash_;
};

}  // namespace rt
