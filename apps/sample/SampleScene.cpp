#include "apps/sample/SampleScene.h"

#include "apps/sample/SampleMission.h"
#include "progress/textAnimation.h"
#include "runtime/ui/Label.h"

namespace sample {

std::unique_ptr<rt::Scene> buildSampleScene() {
    auto scene = std::make_unique<rt::Scene>("Sample");

    auto& robot = scene->createObject("Robot");
    auto& fox = scene->createObject("Fox");
    fox.setTag("Animal");
    fox.setPosition(rt::Vec3(6.0f, 0.0f, 0.0f));
    auto& ambulance = scene->createObject("Ambulance");
    ambulance.setPosition(rt::Vec3(0.0f, 20.0f, 0.0f));

    auto& canvas = scene->createObject("Canvas");
    auto& text = scene->createObject("Briefing", &canvas);
    auto& label = text.addComponent<rt::Label>();
    auto& typer = text.addComponent<textAnimation>();
    typer.dailog = &label;
    typer.sentences = "Save the fox!";
    typer.TypingSpeed = 0.05f;

    auto& mission = ambulance.addComponent<SampleMission>();
    mission.robot = &robot;
    mission.patient = &fox;
    mission.ambulance = &ambulance;
    mission.briefing = &typer;
    return scene;
}

}  // namespace sample
