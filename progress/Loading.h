#pragma once
// The script of the boot scene: loads the main menu in the background and holds it back
// until the boot screen has shown for three seconds.
#include <memory>

#include "runtime/SceneLoader.h"
#include "runtime/Script.h"

class Loading : public rt::Script {
    RT_TYPE(Loading)
  public:
    // The background load of the main menu; its flag holds the menu back during the wait.
    // A runtime handle, not scene content, so it is not a reflected field.
    std::shared_ptr<rt::LoadHandle> async;

    static void registerType();

    void onFirstFrame() override;

    rt::Routine LoadWait();
};
