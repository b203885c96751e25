// rescue_soak: the headless game under random play for a while, with the resident size
// printed as it goes. Memory that grows with play time (logs, records, caches) shows here.
//
//   rescue_soak [--seconds S] [--seed N]      (default: 600 s of wall time, seed 1)
//
// Each command is one of: press a random shown button, push the stick and the vehicle
// axes somewhere at random, or let 1 to 120 frames of 1/60 s pass. It is one run of the
// game throughout (a quit button only raises the request). The resident size is
// sampled every tenth of the run; the figure is how far it moved after the first minute
// (after the first tenth, when the run is shorter than ten minutes).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "driver/ScenarioRunner.h"
#include "game/GameSession.h"
#include "runtime/ui/Button.h"

namespace {

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

struct Options {
    double seconds = 600;
    unsigned seed = 1;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--seconds" || a == "--seed") && i + 1 < argc) {
            char* end = nullptr;
            double v = std::strtod(argv[++i], &end);
            if (!end || *end || !(v > 0)) {
                std::cerr << "rescue_soak: " << a << " needs a positive number\n";
                std::exit(2);
            }
            if (a == "--seconds")
                o.seconds = v;
            else
                o.seed = static_cast<unsigned>(v);
        } else {
            std::cerr << "usage: rescue_soak [--seconds S] [--seed N]\n";
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    game::SessionOptions sessionOptions;
    sessionOptions.memoryStore = true;
    sessionOptions.seed = options.seed;
    game::GameSession session(sessionOptions);
    std::ostream quiet(nullptr);  // the transcript is not kept
    driver::ScenarioRunner runner(session, quiet);
    session.boot();
    auto engine = [&]() -> rt::Engine& { return session.engine(); };
    std::mt19937 rng(options.seed);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const double settle = std::min(60.0, options.seconds / 10);
    const double sampleEvery = options.seconds / 10;
    double nextSample = 0;
    double nextCheck = 0;  // the resident size is checked once a second
    double settledMb = -1, lowMb = 1e9, highMb = 0;
    long commands = 0, presses = 0;
    std::printf("%8s %12s %10s %10s %12s\n", "seconds", "game hours", "commands", "presses",
                "resident MB");
    for (double t = 0; t < options.seconds; t = elapsed()) {
        if (t >= nextSample) {
            const double mb = residentMb();
            std::printf("%8.0f %12.2f %10ld %10ld %12.2f\n", t,
                        engine().time().unscaledTime / 3600.0, commands, presses, mb);
            std::fflush(stdout);
            nextSample += sampleEvery;
        }
        if (t >= settle && t >= nextCheck) {
            nextCheck = t + 1;
            const double mb = residentMb();
            if (settledMb < 0)
                settledMb = mb;
            lowMb = std::min(lowMb, mb);
            highMb = std::max(highMb, mb);
        }
        ++commands;
        switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
            case 0: {
                std::vector<rt::Button*> buttons = engine().componentsOfType<rt::Button>(true);
                std::erase_if(buttons, [](rt::Button* b) { return !b->interactable(); });
                if (!buttons.empty()) {
                    rt::Button* b =
                        buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng)];
                    if (b->press() == rt::PressResult::Pressed)
                        ++presses;
                    runner.report();
                }
                break;
            }
            case 1:
                for (const char* axis :
                     {"Horizontal", "Vertical", "CarSteer", "CarThrottle", "Mouse X", "Mouse Y"})
                    engine().input().setAxis(axis, uniform(-1, 1));
                break;
            default:
                runner.frames(std::uniform_int_distribution<int>(1, 120)(rng));
                break;
        }
        // A quit button only raises the request headless; the run goes on in the same game,
        // so whatever it keeps piles up here as it would in a long session.
    }
    const double endMb = residentMb();
    if (settledMb < 0)
        settledMb = lowMb = highMb = endMb;
    std::printf("%8.0f %12.2f %10ld %10ld %12.2f\n", elapsed(),
                engine().time().unscaledTime / 3600.0, commands, presses, endMb);
    std::printf(
        "resident size after the first %.0f s: %.2f MB to %.2f MB (moved %.2f MB; from %.2f MB at "
        "%.0f s "
        "to %.2f MB at the end)\n",
        settle, lowMb, highMb, highMb - lowMb, settledMb, settle, endMb);
    return 0;
}
