#include "scenes/SingleWaitCutscenes.h"

namespace {
template <typename T>
void registerSelfStarting() {
    rt::TypeRegistry::global().add<T>().routine("waiting", &T::waiting);
}
}  // namespace

void Cutscene4::registerType() {
    rt::TypeRegistry::global()
        .add<Cutscene4>()
        .op("working", &Cutscene4::working)
        .routine("wiating", &Cutscene4::wiating);
}

void cutscene5::registerType() {
    registerSelfStarting<cutscene5>();
}
void cutscene6::registerType() {
    registerSelfStarting<cutscene6>();
}
void cutscene7::registerType() {
    registerSelfStarting<cutscene7>();
}
void cutscene8::registerType() {
    registerSelfStarting<cutscene8>();
}
