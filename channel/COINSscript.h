#pragma once
// The coins offer: a rewarded video that pays 5000 coins when it was watched.
#include <cstdint>

#include "runtime/Script.h"

class COINSscript : public rt::Script {
    RT_TYPE(COINSscript)
  public:
    rt::SceneObject* coinsScreen = nullptr;  // the coins offer panel

    static constexpr int32_t kCoinsPerVideo = 5000;

    static void registerType();

    void coinsScreenOn();
    void coinsScreenOff();
    void coins();

  private:
    void videoResult(bool granted);
};
