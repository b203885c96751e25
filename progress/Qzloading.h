#pragma once
// Loading buttons of the front-end and level scenes: they move the player on through
// background loads (the main menu, the level selection, the next level of the second set).
// The script also carries a typewriter text that nothing in the game starts.
#include <memory>
#include <string>

#include "runtime/SceneLoader.h"
#include "runtime/Script.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"

class Qzloading : public rt::Script {
    RT_TYPE(Qzloading)
  public:
    rt::SceneObject* load = nullptr;  // a loading panel; no operation uses it
    rt::Slider* slider = nullptr;     // no operation uses it
    // The last background load started by loadingScreen; kept, never read. A runtime
    // handle, not scene content, so it is not a reflected field.
    std::shared_ptr<rt::LoadHandle> asyn;
    rt::Label* dailog = nullptr;
    std::string sentences;
    float TypingSpeed = 0.05f;

    static void registerType();

    void load_screen(std::string Sean);
    void level_screen();
    void nextLEVEL();

    rt::Routine Chating();

  private:
    rt::Routine loadingScreen(std::string scen);
};
