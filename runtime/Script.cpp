#include "runtime/Script.h"

#include "runtime/Engine.h"
#include "runtime/Reflection.h"

namespace rt {

ProgressStore& Script::store() const {
    return engine().store();
}
ChannelServices& Script::channel() const {
    return engine().channel();
}
Language Script::currentLanguage() const {
    return engine().channel().CurrentLanguage();
}
SceneLoader& Script::scenes() const {
    return engine().scenes();
}
GameTime& Script::time() const {
    return engine().time();
}
float Script::deltaTime() const {
    return engine().time().deltaTime();
}
void Script::log(std::string_view line) const {
    engine().log().write(line);
}
void Script::logError(std::string_view line) const {
    engine().log().error(line);
}

void Script::startRoutine(std::string_view name) {
    const RoutineInfo& r = typeInfo().requireRoutine(name);
    engine().startRoutine(*this, std::string(name), r.start(this));
}

void Script::startRoutine(Routine routine, std::string name) {
    engine().startRoutine(*this, std::move(name), std::move(routine));
}

void Script::stopRoutine(std::string_view name) {
    engine().scheduler().stop(this, name);
}

void Script::stopAllRoutines() {
    engine().scheduler().stopAll(this);
}

size_t Script::runningRoutines(std::string_view name) const {
    return engine().scheduler().running(this, name);
}

namespace {
// A delayed call has nothing to pass: only operations without an argument can be delayed.
void requireDelayable(const TypeInfo& type, std::string_view op) {
    if (type.requireOperation(op).hasArg)
        throw ReflectionError(
            type.name + "." + std::string(op) +
            " takes an argument; a delayed call can only call an operation without one");
}
}  // namespace

void Script::invoke(std::string op, float delay) {
    requireDelayable(typeInfo(), op);
    engine().scheduler().invoke(this, std::move(op), delay, 0.0f, false, time().time,
                                time().frameCount);
}

void Script::invokeRepeating(std::string op, float delay, float interval) {
    requireDelayable(typeInfo(), op);
    engine().scheduler().invoke(this, std::move(op), delay, interval, true, time().time,
                                time().frameCount);
}

void Script::cancelInvoke(std::string_view op) {
    engine().scheduler().cancelInvoke(this, op);
}

}  // namespace rt
