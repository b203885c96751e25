#include "driver/UiPrinter.h"

#include <ostream>

#include "runtime/Engine.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"

namespace driver {

void printVisibleUi(rt::Engine& engine, std::ostream& out) {
    out << "   -- ui --\n";
    engine.forEachObject([&](rt::SceneObject& o) {
        if (!o.activeInHierarchy() || o.destroyed())
            return;
        auto* label = o.getComponent<rt::Label>();
        auto* button = o.getComponent<rt::Button>();
        auto* slider = o.getComponent<rt::Slider>();
        if (!label && !button && !slider)
            return;
        out << "   " << o.path();
        if (button)
            out << " [button" << (button->interactable() ? "" : ", not interactable") << "]";
        if (slider)
            out << " [slider " << slider->value() << " of " << slider->maxValue() << "]";
        if (label)
            out << " \"" << label->text() << "\"";
        out << "\n";
    });
    for (const auto& g : engine.gui().labels())
        out << "   gui \"" << g.text << "\"\n";
}

}  // namespace driver
