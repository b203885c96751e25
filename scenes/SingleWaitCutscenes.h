#pragma once
// Cutscenes whose whole sequence is one wait and the hand-over: Cutscene4 waits five
// seconds after working(); cutscene5 to cutscene8 start themselves on their first frame
// and wait ten seconds.
#include "runtime/Script.h"
#include "scenes/HandOver.h"

class Cutscene4 : public scenes::WaitThenHandOver {
    RT_TYPE(Cutscene4)
  public:
    void working() { startRoutine("wiating"); }
    rt::Routine wiating() { return waitThenHandOver(5.0f); }
    static void registerType();
};

class cutscene5 : public scenes::WaitThenHandOver {
    RT_TYPE(cutscene5)
  public:
    void onFirstFrame() override { startRoutine("waiting"); }
    rt::Routine waiting() { return waitThenHandOver(10.0f); }
    static void registerType();
};

class cutscene6 : public scenes::WaitThenHandOver {
    RT_TYPE(cutscene6)
  public:
    void onFirstFrame() override { startRoutine("waiting"); }
    rt::Routine waiting() { return waitThenHandOver(10.0f); }
    static void registerType();
};

class cutscene7 : public scenes::WaitThenHandOver {
    RT_TYPE(cutscene7)
  public:
    void onFirstFrame() override { startRoutine("waiting"); }
    rt::Routine waiting() { return waitThenHandOver(10.0f); }
    static void registerType();
};

class cutscene8 : public scenes::WaitThenHandOver {
    RT_TYPE(cutscene8)
  public:
    void onFirstFrame() override { startRoutine("waiting"); }
    rt::Routine waiting() { return waitThenHandOver(10.0f); }
    static void registerType();
};
