#include "runtime/JsonFileCache.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>

#include "runtime/WholeFile.h"

namespace rt {

namespace {

constexpr size_t kMaxKeptTextBytes = 16u << 20;

// What the file system says of a file. Its change time (which no program sets, unlike the
// modification time) moves with every write, but only in coarse steps: a file whose change
// time was well in the past when it was read cannot have changed since while it still
// reads the same, so it need not be read again to tell.
struct FileStamp {
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;
    uint64_t inode = 0;
    uint64_t device = 0;
    int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

constexpr int64_t kSettledSeconds = 2;  // far beyond any file system's time step

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileStamp s;
    s.changedSeconds = static_cast<int64_t>(st.st_ctim.tv_sec);
    s.changedNanoseconds = static_cast<int64_t>(st.st_ctim.tv_nsec);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.device = static_cast<uint64_t>(st.st_dev);
    s.size = static_cast<int64_t>(st.st_size);
    return s;
}

// The stamp taken just before a read, when it is settled enough to stand for the text read.
std::optional<FileStamp> settledStamp(const std::string& path) {
    std::optional<FileStamp> s = stampOf(path);
    if (s && s->changedSeconds + kSettledSeconds < static_cast<int64_t>(std::time(nullptr)))
        return s;
    return std::nullopt;
}

struct Kept {
    std::shared_ptr<const JsonWithLines> doc;
    std::optional<FileStamp> settled;
    uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::map<std::string, Kept> files;
    size_t textBytes = 0;
    uint64_t uses = 0;

    void drop(std::map<std::string, Kept>::iterator it) {
        textBytes -= it->second.doc->text.size();
        files.erase(it);
    }
    void dropOldest() {
        auto oldest = files.begin();
        for (auto it = files.begin(); it != files.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        drop(oldest);
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const JsonWithLines> readJsonFile(const std::string& path, size_t maxBytes,
                                                  std::string* problem) {
    // A file kept with a settled stamp that still stands is not read again. Any other is
    // read and compared with the text kept: reading is cheaper than parsing, and a file's
    // time stamps are too coarse to tell two quick rewrites apart.
    Cache& c = cache();
    const std::optional<FileStamp> settled = settledStamp(path);
    if (settled) {
        std::lock_guard<std::mutex> lock(c.mutex);
        auto it = c.files.find(path);
        if (it != c.files.end() && it->second.settled == settled &&
            it->second.doc->text.size() <= maxBytes) {
            it->second.lastUse = ++c.uses;
            return it->second.doc;
        }
    }
    FileRead read = readRegularFile(path, maxBytes);
    if (!read.text) {
        if (problem)
            *problem = std::move(read.problem);
        return nullptr;
    }
    std::optional<std::string>& text = read.text;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        auto it = c.files.find(path);
        if (it != c.files.end() && it->second.doc->text == *text) {
            it->second.lastUse = ++c.uses;
            it->second.settled = settled;
            return it->second.doc;
        }
    }
    auto doc = std::make_shared<const JsonWithLines>(parseJsonWithLines(std::move(*text)));
    if (!doc->error.empty() || doc->text.size() > kMaxKeptTextBytes)
        return doc;
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.files.find(path);
    if (it != c.files.end())
        c.drop(it);
    while (!c.files.empty() && c.textBytes + doc->text.size() > kMaxKeptTextBytes)
        c.dropOldest();
    c.files[path] = Kept{doc, settled, ++c.uses};
    c.textBytes += doc->text.size();
    return doc;
}

void forgetJsonFiles() {
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.files.clear();
    c.textBytes = 0;
}

}  // namespace rt
