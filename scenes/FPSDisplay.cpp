#include "scenes/FPSDisplay.h"

#include <cmath>

#include <fmt/format.h>

#include "runtime/Engine.h"
#include "runtime/PortableMath.h"
#include "runtime/ui/Gui.h"

namespace {
// The value rounded half away from zero to `decimals` places; a float times a power of
// ten is exact in a double, so ties are recognised exactly.
std::string rounded(float v, int decimals) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    const double scale = rt::pmath::pow(10.0, decimals);
    const double r = std::round(static_cast<double>(v) * scale) / scale;
    return fmt::format("{:.{}f}", r, decimals);
}
}  // namespace

std::string FPSDisplay::text(float frameSeconds) {
    return rounded(frameSeconds * 1000.0f, 1) + " ms (" + rounded(1.0f / frameSeconds, 0) + " fps)";
}

void FPSDisplay::onFrame() {
    deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f;
}

void FPSDisplay::onGui() {
    const int w = engine().input().screenWidth();
    const int h = engine().input().screenHeight();
    rt::GuiStyle style;
    style.alignment = rt::TextAnchor::UpperLeft;
    style.fontSize = h * 10 / 100;
    style.textColor = glm::vec4(0.0f, 0.0f, 0.5f, 1.0f);
    const rt::GuiRect rect{0, 0, w, h * 2 / 100};
    engine().gui().label(rect, text(deltaTime), style);
}

void FPSDisplay::registerType() {
    rt::TypeRegistry::global().add<FPSDisplay>();
}
