#pragma once
// The device as the page offers it: links open in a new tab, quitting shows the page's end
// screen, the display is kept on where the browser allows it. Unused assets are the
// browser's to release.
#include "runtime/Platform.h"
#include "runtime/host/PageHost.h"

namespace rt {

class WebPlatform final : public Platform {
  public:
    explicit WebPlatform(PageHost& page) : page_(page) {}

    // Only http and https links reach the page (the engine refuses others before this).
    void openUrl(const std::string& url) override;
    void quit() override;
    void keepDisplayAwake() override;
    void releaseUnusedAssets() override {}

  private:
    PageHost& page_;
};

}  // namespace rt
