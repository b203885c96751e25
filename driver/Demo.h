#pragma once
// `rescue demo`: a bot plays the real game through its real scenes and buttons, from the
// boot scene to every level of both modes, moving the robot and the ambulance only through
// the input axes (flying where that is quicker), and prints a transcript and a table of
// results: per level the allowance of the countdown, the time the bot used and its margin.
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "driver/ScenarioRunner.h"
#include "game/GameSession.h"

namespace driver {

struct LevelResult {
    int mode = 0;
    int level = 0;
    std::string place;
    std::string result;  // "won", "failed", "timed out", "left the level"
    int allowance = 0;   // seconds the countdown started with
    int left = 0;        // seconds left at the win (0 otherwise)
    int coins = 0;

    int used() const { return allowance - left; }
    int marginPercent() const {
        return allowance > 0 ? (100 * left + allowance / 2) / allowance : 0;
    }
};

// What the benchmark reads of a run besides its transcript; the frames' times only with
// `timeFrames` (reading the clocks slows the run). With `recordDir`, each level's replay is
// written there as it ends (writeLevelReplay).
struct DemoFigures {
    double realSeconds = 0;  // the real time the game ran (the sum of its frame times)
    ScenarioRunner::SlowestFrame slowestFrame;      // of the frames that loaded nothing
    ScenarioRunner::SlowestFrame slowestLoadFrame;  // of those that activated a scene
};
int runDemo(const game::SessionOptions& options, std::ostream& out, DemoFigures* figures = nullptr,
            const std::string& recordDir = {}, bool timeFrames = false);

// The bot as a player who wanders: each of `levels` (mode, level) opened on its own from a
// fresh run, played with a detour of `factor` (see BotPilot), with the first wild level
// stored as the current one.
std::vector<LevelResult> runDetour(const game::SessionOptions& options, std::ostream& out,
                                   float factor, const std::vector<std::pair<int, int>>& levels);

// The human-like player (HumanPilot): each of the twenty levels played `seeds` times, each
// time from a fresh run with seed 1, 2, ... for the game and a player drawn from the same
// seed and the level. The table of the win rate and the
// median time left of the wins per level; `levels`, when not empty, plays only those
// (RESCUE_DEMO_LEVEL=mode:level on the command line). With RESCUE_DEMO_TRACE set, each
// run's transcript comes first.
std::vector<LevelResult> runHuman(const game::SessionOptions& options, std::ostream& out, int seeds,
                                  const std::vector<std::pair<int, int>>& levels = {});

// The edge of every level: the robot walks straight at each side of it while the briefing
// holds the clock and, with `thenPlay`, comes back and plays the level as in the demo;
// without it, in a city level the ambulance then drives and flies straight out instead
// (result "not played"). Each time something left the play area, fell through the world or
// needed the safety net to come back, a line goes into `escapes`.
std::vector<LevelResult> runOutAndBack(const game::SessionOptions& options, std::ostream& out,
                                       std::vector<std::string>& escapes, bool thenPlay);

// Each level of both modes opened on its own from a fresh run: its opening (cutscene and
// briefing, read to the end) and then the first `seconds` of play by the bot (result
// "watched"), with `watch(engine, mode, level)` called after every frame of the level scene,
// for checks of what a player sees.
using FrameWatch = std::function<void(rt::Engine&, int mode, int level)>;
std::vector<LevelResult> runOpenings(const game::SessionOptions& options, std::ostream& out,
                                     double seconds, const FrameWatch& watch);

}  // namespace driver
