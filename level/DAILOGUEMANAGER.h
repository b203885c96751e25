#pragma once
// A dialogue queue the scene carries beside the briefing; nothing reads or writes it.
#include <deque>
#include <string>

#include "runtime/Script.h"

class DAILOGUEMANAGER : public rt::Script {
    RT_TYPE(DAILOGUEMANAGER)
  public:
    static void registerType();

  private:
    std::deque<std::string> sentences;  // first in, first out
};
