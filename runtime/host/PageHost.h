#pragma once
// The page a browser build runs in, as the engine sees it: functions the page offers by
// name (in the browser those of `globalThis.rescueHost`), called with a JSON array of
// arguments and answering with a JSON value. The save store, the channel package and the
// platform of the browser build are written over it, so they also run natively in tests.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

// A page function that is missing or failed.
class PageHostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PageHost {
  public:
    using ErrorSink = std::function<void(std::string_view)>;

    virtual ~PageHost() = default;

    // Where problems with the page are reported (the running engine's log).
    void setErrorSink(ErrorSink sink) { sink_ = std::move(sink); }
    void reportError(std::string_view line) const;

    // The page function's answer (null when it returns nothing), or none after a reported
    // error when the page has no such function or it failed.
    std::optional<nlohmann::json> call(std::string_view function, const nlohmann::json& args);

  protected:
    // Calls the page; throws PageHostError when the function is missing or failed.
    virtual nlohmann::json invoke(std::string_view function, const nlohmann::json& args) = 0;

  private:
    ErrorSink sink_;
};

}  // namespace rt
