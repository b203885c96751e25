#include "runtime/ChannelServices.h"

namespace rt {

namespace {
constexpr struct {
    AdPlacement placement;
    const char* name;
} kPlacements[] = {
    {AdPlacement::Common, "Common"},
    {AdPlacement::Pause, "Pause"},
    {AdPlacement::Load, "Load"},
    {AdPlacement::LoadEnd, "LoadEnd"},
    {AdPlacement::Win, "Win"},
    {AdPlacement::Lost, "Lost"},
    {AdPlacement::LevelChoose, "LevelChoose"},
    {AdPlacement::Home, "Home"},
    {AdPlacement::Quit, "Quit"},
    {AdPlacement::Logout, "Logout"},
    {AdPlacement::Privacy, "Privacy"},
    {AdPlacement::MoreGames, "MoreGames"},
};
}  // namespace

const char* placementName(AdPlacement p) {
    for (const auto& e : kPlacements)
        if (e.placement == p)
            return e.name;
    return "?";
}

bool placementFromName(const std::string& name, AdPlacement& out) {
    for (const auto& e : kPlacements)
        if (name == e.name) {
            out = e.placement;
            return true;
        }
    return false;
}

}  // namespace rt
