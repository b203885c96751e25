#pragma once
// The level's briefing: a dialogue panel in which the level's mission sentence is typed
// letter by letter, in the current language and out of the sentence list of the level set
// played. It holds the countdown until it is closed; closing shows the in-game controls
// and the timer bar and lets the countdown run. It also draws the level's sky.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Script.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"

class Qzdailogs : public rt::Script {
    RT_TYPE(Qzdailogs)
  public:
    static Qzdailogs* instance;

    rt::Label* dailog = nullptr;            // where the sentence is typed
    std::vector<std::string> sentences1;    // level set 1 ("Mode" 0), English
    std::vector<std::string> sentences1ch;  // level set 1, Chinese
    std::vector<std::string> sentences2;    // level set 2 ("Mode" 1), English
    std::vector<std::string> sentences2ch;  // level set 2, Chinese
    int32_t index = 0;                      // position in the level-set-1 arrays
    int32_t indexx = 0;                     // position in the level-set-2 arrays
    float TypingSpeed = 0.05f;              // seconds of game time per letter
    rt::Button* next = nullptr;             // the continue control
    rt::SceneObject* chatting = nullptr;    // the dialogue panel
    rt::SceneObject* UI = nullptr;          // the in-game controls
    // Conversation starts and accepted continue presses in this run; a continue press is
    // accepted only while it is even.
    static int32_t i;
    rt::SceneObject* TimerBar = nullptr;
    std::vector<std::string> Skyboxes;  // sky material names

    // Carried by the scene; the briefing does not use them.
    int32_t counter = 0;
    int32_t checkxounter = 0;
    int32_t Levelno = 0;
    int32_t Levelno1 = 0;
    rt::SceneObject* MiniMap = nullptr;
    rt::SceneObject* SkipButton = nullptr;
    rt::Label* objectivetext = nullptr;

    static void registerType();

    void OnPanelOn();
    void StartConversation();
    void skip();
    void skip1();
    void offPanal();

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;

  private:
    struct Sentences {
        const std::string* set1 = nullptr;  // entry `index` of the level-set-1 array
        const std::string* set2 = nullptr;  // entry `indexx` of the level-set-2 array
    };
    // Both sentences in the current language; missing entries are null (logged when
    // `report`).
    Sentences currentSentences(bool report);
    rt::Routine Chating();
    void drawSky();
    void continueWith(int32_t& position, const std::vector<std::string>& english);
    void showNext();
};
