#include "runtime/host/WebPlatform.h"

namespace rt {

void WebPlatform::openUrl(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        page_.reportError("refused to open \"" + url + "\": only http and https links are opened");
        return;
    }
    page_.call("openUrl", nlohmann::json::array({url}));
}

void WebPlatform::quit() {
    page_.call("quit", nlohmann::json::array());
}

void WebPlatform::keepDisplayAwake() {
    page_.call("keepAwake", nlohmann::json::array());
}

}  // namespace rt
