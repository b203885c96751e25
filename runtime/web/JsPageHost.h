#pragma once
// The page host of the browser: the functions the page puts on `globalThis.rescueHost`
// before it starts the game. Built by em++ only.
#include "runtime/host/PageHost.h"

namespace rt {

class JsPageHost final : public PageHost {
  protected:
    nlohmann::json invoke(std::string_view function, const nlohmann::json& args) override;
};

}  // namespace rt
