#pragma once
// A level scene with what a cutscene hands over to: the level's registry with its
// objective panel and the mission dialogue. Hand-overs are counted by the conversations
// the dialogue starts (its own first frame starts one).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "level/QzMyGameManager.h"
#include "level/Qzdailogs.h"
#include "runtime/Scene.h"
#include "runtime/animation/Animator.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "tests/support/TestEngine.h"

namespace scenes_tests {

class CutsceneTest : public ::testing::Test {
  protected:
    void SetUp() override { game::registerGameTypes(); }

    // A "GamePlay" scene holding the registry and the dialogue.
    std::unique_ptr<rt::Scene> levelScene() {
        auto s = std::make_unique<rt::Scene>("GamePlay");
        auto& registry = s->createObject("GameManager").addComponent<QzMyGameManager>();
        objectivePanel = &s->createObject("ObjectivePanel");
        objectivePanel->setActive(false);
        registry.objectivePanel = objectivePanel;

        auto& dialogue = s->createObject("Dialogue").addComponent<Qzdailogs>();
        dialogue.chatting = &s->createObject("Chatting");
        dialogue.chatting->setActive(false);
        dialogue.dailog = &s->createObject("Text", dialogue.chatting).addComponent<rt::Label>();
        dialogue.next = &s->createObject("Next", dialogue.chatting).addComponent<rt::Button>();
        dialogue.sentences1 = {"Save the deer."};
        return s;
    }

    // Opens the scene and runs its first frame; hand-overs count from here.
    void start(std::unique_ptr<rt::Scene> s) {
        t.open(std::move(s));
        t.frames(1);
        conversationsAtStart = Qzdailogs::i;
        objectivePanel->setActive(false);
    }

    int handOvers() const { return Qzdailogs::i - conversationsAtStart; }
    bool objectiveShown() const { return objectivePanel->activeSelf(); }

    // Whether an error line contains every one of the pieces.
    bool errorMentions(std::initializer_list<std::string> pieces) const {
        for (const auto& line : t.engine->log().lines()) {
            if (line.level != rt::LogLevel::Error)
                continue;
            bool all = true;
            for (const auto& p : pieces)
                all = all && line.text.find(p) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }

    static rt::Animator& animated(rt::SceneObject& o) { return o.addComponent<rt::Animator>(); }

    testing_support::TestEngine t;
    rt::SceneObject* objectivePanel = nullptr;
    int conversationsAtStart = 0;
};

}  // namespace scenes_tests
