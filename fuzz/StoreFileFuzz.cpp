// The save file on any bytes: whatever stands at the store's place, the game gets a store
// that reads, and sees its own writes, or a message; it never crashes. The file is written
// afresh for each input in a folder of the run's own.
#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/native/OpenProgressStore.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rescue-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void removeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder();
    atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = folder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::filesystem::path file = dir / "progress.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    rt::StoreOpenOptions options;
    options.store.openWait = std::chrono::milliseconds(0);
    options.store.closeWait = std::chrono::milliseconds(0);
    options.now = [] { return std::chrono::system_clock::from_time_t(1709618828); };
    auto store = rt::openProgressStore(
        file, [](std::string_view) {}, options);
    for (const char* key : {"Mode", "Clevels", "Clevelss", "Firstlevels", "Secondlevels", "Coins",
                            "Car1", "sound", ""})
        store->read(key);
    store->write("Coins", 4321);
    if (store->read("Coins") != 4321)
        abort();  // the run must see its own write, saved or not
    return 0;
}
