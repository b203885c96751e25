#pragma once
// Immediate-mode text drawing of the user-interface pass. What the scripts draw in a pass
// is recorded so that front ends can show it and tests can read it.
#include <string>
#include <vector>

#include "runtime/Math.h"

namespace rt {

struct GuiRect {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, MiddleCenter };

// The anchor's name as front ends read it: "upperLeft", "upperCenter", "middleCenter".
inline const char* textAnchorName(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
            return "upperLeft";
        case TextAnchor::UpperCenter:
            return "upperCenter";
        case TextAnchor::MiddleCenter:
            return "middleCenter";
    }
    return "upperLeft";
}

struct GuiStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 0;
    glm::vec4 textColor{1.0f};
};

struct GuiLabel {
    GuiRect rect;
    std::string text;
    GuiStyle style;
};

class Gui {
  public:
    void label(const GuiRect& rect, std::string text, const GuiStyle& style) {
        labels_.push_back({rect, std::move(text), style});
    }
    // The labels of the last completed pass.
    const std::vector<GuiLabel>& labels() const { return labels_; }
    void beginPass() { labels_.clear(); }

  private:
    std::vector<GuiLabel> labels_;
};

}  // namespace rt
