#include "progress/ProgressScripts.h"

#include "progress/Loading.h"
#include "progress/Qzloading.h"

namespace progress {

void registerProgressScripts() {
    Loading::registerType();
    Qzloading::registerType();
}

}  // namespace progress
