#pragma once

namespace rt {

// The two languages of the game's texts.
enum class Language { English = 0, Chinese = 1 };

}  // namespace rt
