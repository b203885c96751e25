#pragma once
// Runs scenario commands against a headless game and writes a readable transcript: the
// scenes as they change, ad placements, alerts, errors, failed checks and prints.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "driver/ScenarioScript.h"
#include "game/GameSession.h"

namespace driver {

class ScenarioRunner {
  public:
    ScenarioRunner(game::GameSession& session, std::ostream& out);

    // Runs one command. Throws ScriptError for a reference that does not resolve or a
    // value that does not fit; a failed check is counted and reported, and the run goes on.
    void run(const Command& c);
    int failedChecks() const { return failed_; }
    int passedChecks() const { return passed_; }

    // Frames of the current frame time, reporting what happened after each.
    void frames(int n);
    void waitSeconds(double seconds);
    float frameTime() const { return dt_; }
    void report();  // new scene, placements, alerts and errors since the last report
    // With timeFrames(), the frame that took the longest so far, for the demo's figures: its
    // processor time (the thread's, so that other work on the machine does not count), and
    // the scene and game time it ran at. Frames that activated a scene (natively a load at
    // once builds the whole scene in its activating frame) are counted apart.
    void timeFrames() { timeFrames_ = true; }
    struct SlowestFrame {
        double seconds = 0;
        std::string scene;
        double at = 0;
    };
    const SlowestFrame& slowestFrame() const { return slowest_; }
    const SlowestFrame& slowestLoadFrame() const { return slowestLoad_; }
    void printUi();  // the visible panels, labels, buttons and GUI text

  private:
    friend struct ScenarioTable;  // the commands and checks are the runner's steps

    void setChannel(const Command& c, const std::string& name, const std::string& value);
    void start(const Command& c);
    void call(const Command& c);
    void press(const Command& c);
    void enter(const Command& c);
    void set(const Command& c);
    void answer(const Command& c, bool granted);
    void expect(const Command& c);
    void print(const Command& c);
    void check(const Command& c, bool ok, const std::string& expected, const std::string& actual);
    void forget();
    // The words of an `expect` after the check's name: the i-th as written, as an object,
    // as a number; errors name the line.
    const Word& checkArg(const Command& c, size_t i) const { return c.arg(i + 1); }
    rt::SceneObject* checkObject(const Command& c, size_t i);
    double checkNumber(const Command& c, size_t i) const;
    // The object's component of type T; otherwise the check fails with "<path> <missing>".
    template <typename T>
    T& checkComponent(const Command& c, size_t i, const char* missing);
    rt::Engine& engine();
    void frame();  // one engine frame, timed
    bool started() const { return started_; }
    void reportPanels();

    game::GameSession& session_;
    std::ostream& out_;
    float dt_ = 1.0f / 60.0f;
    bool started_ = false;
    int failed_ = 0;
    int passed_ = 0;
    const void* lastScene_ = nullptr;
    bool timeFrames_ = false;
    SlowestFrame slowest_;
    SlowestFrame slowestLoad_;
    const void* panelScene_ = nullptr;
    std::vector<std::string> shownPanels_;
    std::vector<std::string> panelScratch_;  // the next frame's list, kept for its strings
    size_t reportedPlacements_ = 0, reportedAlerts_ = 0, reportedLog_ = 0;
    size_t checkedPlacements_ = 0, checkedAlerts_ = 0, checkedLog_ = 0;
};

}  // namespace driver
