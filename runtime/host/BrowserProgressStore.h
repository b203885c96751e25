#pragma once
// The save store of the browser build: the page keeps it (in local storage, one key per
// store key). Reads ask the page's `storeRead(key)` each time, so a value the page changed
// is seen at once; a value that is not a 32-bit integer reads as missing, with a log line.
#include "runtime/ProgressStore.h"
#include "runtime/host/PageHost.h"

namespace rt {

class BrowserProgressStore final : public ProgressStore {
  public:
    explicit BrowserProgressStore(PageHost& page) : page_(page) {}

    int32_t read(std::string_view key, int32_t fallback = 0) override;
    void write(std::string_view key, int32_t value) override;
    // Asks the page's `storeClear()` to forget every key.
    void clear() override;

  private:
    PageHost& page_;
};

}  // namespace rt
