#include "runtime/web/JsPageHost.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

// Calls rescueHost[name](...args) and answers with JSON text of {"ok": result} or
// {"error": message}, in memory the caller frees. Numbers that JSON cannot carry (NaN,
// infinities) come back as their text, so that a bad stored value is seen as bad and not
// as missing.
// clang-format off
EM_JS(char*, rescue_call_page, (const char* name, const char* argsJson), {
    let answer;
    try {
        const fn = UTF8ToString(name);
        const host = globalThis.rescueHost;
        if (!host || typeof host[fn] !== "function")
            throw new Error("globalThis.rescueHost." + fn + " is not a function");
        let result = host[fn].apply(host, JSON.parse(UTF8ToString(argsJson)));
        if (result === undefined) result = null;
        if (typeof result === "number" && !Number.isFinite(result)) result = String(result);
        answer = JSON.stringify({ok: result});
    } catch (e) {
        answer = JSON.stringify({error: String(e && e.message ? e.message : e)});
    }
    const size = lengthBytesUTF8(answer) + 1;
    const text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});
// clang-format on

namespace rt {

nlohmann::json JsPageHost::invoke(std::string_view function, const nlohmann::json& args) {
    std::unique_ptr<char, decltype(&std::free)> text(
        rescue_call_page(
            std::string(function).c_str(),
            args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str()),
        &std::free);
    nlohmann::json answer = nlohmann::json::parse(text.get(), nullptr, /*allow_exceptions=*/false);
    if (answer.is_discarded() || !answer.is_object())
        throw PageHostError("the answer is not JSON");
    if (answer.contains("error"))
        throw PageHostError(answer["error"].get<std::string>());
    return answer.value("ok", nlohmann::json());
}

}  // namespace rt
