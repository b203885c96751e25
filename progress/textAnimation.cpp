#include "progress/textAnimation.h"

#include "progress/Typewriter.h"

rt::Routine textAnimation::Chating() {
    return progress::reveal(dailog, rt::utf8ToUnits(sentences), &TypingSpeed);
}

void textAnimation::registerType() {
    rt::TypeRegistry::global()
        .add<textAnimation>()
        .field("dailog", &textAnimation::dailog)
        .field("sentences", &textAnimation::sentences)
        .field("TypingSpeed", &textAnimation::TypingSpeed)
        .routine("Chating", &textAnimation::Chating);
}
