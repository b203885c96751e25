#include "runtime/native/SetAsideFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace rt {

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string utcStamp(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

// A name for the file and every companion that nothing uses yet.
std::filesystem::path freeName(const std::filesystem::path& file, const std::string& stamp) {
    std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 0;; ++n) {
        std::filesystem::path candidate(n == 0 ? base : base + "-" + std::to_string(n));
        bool free = !taken(candidate);
        for (const char* c : kCompanions)
            free = free && !taken(withSuffix(candidate, c));
        if (free)
            return candidate;
    }
}

// rename() that fails instead of replacing an existing target, so that a file appearing
// between the choice of name and the move is never lost either.
void renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int err = errno;
    if ((err == EINVAL || err == ENOSYS) && !taken(to)) {
        // The file system cannot refuse to replace; the name was free a moment ago.
        if (std::rename(from.c_str(), to.c_str()) == 0)
            return;
        err = errno;
    }
    throw std::runtime_error("could not rename \"" + from.string() + "\" to \"" + to.string() +
                             "\": " + std::strerror(err));
}

}  // namespace

std::filesystem::path setAsideFile(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point now) {
    std::filesystem::path target = freeName(file, utcStamp(now));
    renameNoReplace(file, target);
    for (const char* c : kCompanions) {
        std::filesystem::path companion = withSuffix(file, c);
        if (taken(companion))
            renameNoReplace(companion, withSuffix(target, c));
    }
    return target;
}

}  // namespace rt
