#include "runtime/UserDataPath.h"

#include <cstdlib>

namespace rt {

namespace {

bool absolute(const char* dir) {
    return dir && dir[0] == '/';
}

std::string join(std::string base, std::string_view folder, std::string_view file) {
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/" + std::string(folder) + "/" + std::string(file);
}

}  // namespace

std::optional<std::string> userDataFile(std::string_view folder, std::string_view file,
                                        const EnvironmentLookup& env) {
    if (const char* xdg = env("XDG_DATA_HOME"); absolute(xdg))
        return join(xdg, folder, file);
    if (const char* home = env("HOME"); absolute(home))
        return join(join(home, ".local", "share"), folder, file);
    return std::nullopt;
}

std::optional<std::string> userDataFile(std::string_view folder, std::string_view file) {
    return userDataFile(folder, file, [](const char* name) { return std::getenv(name); });
}

}  // namespace rt
