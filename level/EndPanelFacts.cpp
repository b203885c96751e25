#include "level/EndPanelFacts.h"

#include "level/QzTIMER.h"
#include "runtime/SceneRefs.h"

void EndPanelFacts::onEnable() {
    QzTIMER* clock = rt::refs::required(*this, timer);
    if (!clock)
        return;
    const int32_t left = clock->secondsLeft();
    if (outOfTime)
        outOfTime->setActive(left <= 0);
    if (inWater)
        inWater->setActive(left > 0);
    if (timeLeft) {
        const bool inChinese = currentLanguage() == rt::Language::Chinese;
        timeLeft->setText((inChinese ? chinese + "：" : english + ": ") +
                          QzTIMER::clockText(static_cast<float>(left)));
    }
}

void EndPanelFacts::registerType() {
    rt::TypeRegistry::global()
        .add<EndPanelFacts>()
        .field("timer", &EndPanelFacts::timer)
        .field("outOfTime", &EndPanelFacts::outOfTime)
        .field("inWater", &EndPanelFacts::inWater)
        .field("timeLeft", &EndPanelFacts::timeLeft)
        .field("english", &EndPanelFacts::english)
        .field("chinese", &EndPanelFacts::chinese);
}
