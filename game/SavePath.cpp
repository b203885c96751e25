#include "game/SavePath.h"

#include "runtime/UserDataPath.h"

namespace game {

std::optional<std::string> defaultProgressStorePath() {
    return rt::userDataFile(kDataFolder, kProgressFile);
}

}  // namespace game
