#pragma once
// What a channel package does after every scene load: it tells each language picture of
// the scene (a `LanguageImageComponent`, shown or hidden) which language is current.
#include "runtime/Language.h"

namespace rt {

class Engine;

void tellLanguageImages(Engine& engine, Language language);

}  // namespace rt
