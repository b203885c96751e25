#pragma once
// What the game asks of the device: open a link, quit, keep the display awake, release
// unused assets. The headless platform records the requests.
#include <string>
#include <vector>

namespace rt {

class Platform {
  public:
    virtual ~Platform() = default;
    virtual void openUrl(const std::string& url) = 0;  // only http and https reach here
    virtual void quit() = 0;
    virtual void keepDisplayAwake() = 0;
    virtual void releaseUnusedAssets() = 0;
};

class HeadlessPlatform final : public Platform {
  public:
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void quit() override { quitRequested = true; }
    void keepDisplayAwake() override { displayKeptAwake = true; }
    void releaseUnusedAssets() override { ++assetReleases; }

    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    bool displayKeptAwake = false;
    int assetReleases = 0;
};

}  // namespace rt
