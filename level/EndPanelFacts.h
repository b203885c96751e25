#pragma once
// What an end panel of the level says of the run as it opens. On the fail panel: why the
// level was lost, `outOfTime` shown when the countdown has run out and `inWater` otherwise
// (touching water is the other way to lose). On the win panel: the time that was left, in
// the player's language, on the label `timeLeft`.
#include <string>

#include "runtime/Script.h"
#include "runtime/ui/Label.h"

class QzTIMER;

class EndPanelFacts final : public rt::Script {
    RT_TYPE(EndPanelFacts)
  public:
    QzTIMER* timer = nullptr;
    rt::SceneObject* outOfTime = nullptr;
    rt::SceneObject* inWater = nullptr;
    rt::Label* timeLeft = nullptr;
    std::string english = "Time left";
    std::string chinese = "剩余时间";

    void onEnable() override;
    static void registerType();
};
