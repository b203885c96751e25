#pragma once
// Base of the game's scripts: a component with convenient access to the engine's
// services, timed routines and delayed calls.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/Component.h"
#include "runtime/Language.h"
#include "runtime/Reflection.h"
#include "runtime/Routine.h"
#include "runtime/SceneObject.h"
#include "runtime/Text.h"

// Slim on purpose: every script includes this, so it names the engine's services without
// their headers. A script's .cpp includes the headers of the services it uses
// (runtime/ProgressStore.h, runtime/ChannelServices.h, runtime/SceneLoader.h,
// runtime/GameTime.h, runtime/Log.h, or runtime/Engine.h for the rest), and a change of
// one of them rebuilds only the scripts that use it.
namespace rt {

class ChannelServices;
struct GameTime;
class ProgressStore;
class SceneLoader;

class Script : public Component {
  protected:
    // A routine registered under `name` for this script's type, by its name.
    void startRoutine(std::string_view name);
    // A routine as an object; `name` lets stopRoutine find it.
    void startRoutine(Routine routine, std::string name = {});
    // Stops every running copy of the routine of that name.
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    size_t runningRoutines(std::string_view name) const;

    // The registered operation `op` once after `delay` seconds of game time.
    void invoke(std::string op, float delay);
    // ... and then every `interval` seconds.
    void invokeRepeating(std::string op, float delay, float interval);
    void cancelInvoke(std::string_view op = {});

    ProgressStore& store() const;
    ChannelServices& channel() const;
    Language currentLanguage() const;
    SceneLoader& scenes() const;
    GameTime& time() const;
    float deltaTime() const;
    void log(std::string_view line) const;
    void logError(std::string_view line) const;

    // Wraps a callback so that it does nothing once this script is gone (a channel answer
    // arriving after its scene was replaced).
    template <typename Fn>
    auto whileAlive(Fn fn) const {
        return [life = lifetime(), fn = std::move(fn)](auto&&... args) {
            if (!life.expired())
                fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Wraps a callback whose effect outlives this script's scene (something the player
    // earned while it ran): it is always called, with the engine and with the script, or
    // with null once the script is gone, so that only what belonged to the scene is skipped.
    template <typename Self, typename Fn>
    static auto evenAfterScene(Self& self, Fn fn) {
        return [life = self.lifetime(), script = &self, engine = &self.engine(),
                fn = std::move(fn)](auto&&... args) {
            fn(*engine, life.expired() ? nullptr : script, std::forward<decltype(args)>(args)...);
        };
    }
};

}  // namespace rt
