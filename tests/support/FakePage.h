#pragma once
// A page host for tests: records every call, keeps a save store in a map of JSON values
// (so a test can put a value there that a page could hold but the game cannot read), and
// fails the functions it is told to fail.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/host/PageHost.h"

namespace testing_support {

class FakePage final : public rt::PageHost {
  public:
    struct Call {
        std::string function;
        nlohmann::json args;
    };

    std::map<std::string, nlohmann::json> store;
    std::set<std::string> failing;  // these functions throw
    std::vector<Call> calls;

    // The calls of one function, in order.
    std::vector<nlohmann::json> argsOf(const std::string& function) const {
        std::vector<nlohmann::json> out;
        for (const Call& c : calls)
            if (c.function == function)
                out.push_back(c.args);
        return out;
    }

  protected:
    nlohmann::json invoke(std::string_view function, const nlohmann::json& args) override {
        const std::string name(function);
        calls.push_back({name, args});
        if (failing.count(name))
            throw rt::PageHostError(name + " is not a function");
        if (name == "storeRead") {
            auto it = store.find(args.at(0).get<std::string>());
            return it == store.end() ? nlohmann::json() : it->second;
        }
        if (name == "storeWrite")
            store[args.at(0).get<std::string>()] = args.at(1);
        if (name == "storeClear")
            store.clear();
        return nullptr;
    }
};

}  // namespace testing_support
