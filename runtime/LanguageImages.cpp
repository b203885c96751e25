#include "runtime/LanguageImages.h"

#include <string>

#include "runtime/Engine.h"
#include "runtime/Reflection.h"

namespace rt {

void tellLanguageImages(Engine& engine, Language language) {
    for (Component* c : engine.componentsNamed("LanguageImageComponent")) {
        try {
            c->typeInfo()
                .requireOperation("ChangLanguage")
                .call(c, Value(static_cast<int32_t>(language)));
        } catch (const std::exception& e) {
            engine.log().error(std::string("ChangLanguage on ") + c->describe() +
                               " failed: " + e.what());
        }
    }
}

}  // namespace rt
