#include "scenes/MarkerScripts.h"

void Tag::registerType() {
    rt::TypeRegistry::global().add<Tag>().field("tag", &Tag::tag);
}

void csAnimationPlay::registerType() {
    rt::TypeRegistry::global().add<csAnimationPlay>();
}
