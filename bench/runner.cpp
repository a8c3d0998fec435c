#include "bench/runner.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/stop_signal.h"
#include "bench/window_watch.h"
#include "harness/child_process.h"
#include "harness/proc_figures.h"
#include "harness/x_session.h"

namespace bench {

namespace {

using Millis = std::chrono::duration<double, std::milli>;

Clock::time_point after(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Holds button 1 down; lets it go however the scope is left, so a failed run
// never leaves the server with a button held.
class ButtonHeld {
  public:
    explicit ButtonHeld(harness::XDisplay& display) : display_(display)
    {
        display_.pressButton(1);
    }
    ~ButtonHeld()
    {
        display_.releaseButton(1);
    }

    ButtonHeld(const ButtonHeld&) = delete;
    ButtonHeld& operator=(const ButtonHeld&) = delete;
    ButtonHeld(ButtonHeld&&) = delete;
    ButtonHeld& operator=(ButtonHeld&&) = delete;

  private:
    harness::XDisplay& display_;
};

// The help text goes nowhere, so no reader or terminal paces the program;
// stderr is kept to say why a launch failed.
constexpr harness::ChildStreams kQuiet{harness::StreamSetup::Usual, harness::StreamSetup::Discard,
                                       harness::StreamSetup::Usual};

const auto kNever = [] { return false; };

// One launch. A short one stops after the first frame.
RunFigures runOnce(harness::XDisplay& display, WindowWatcher& watcher, const Program& program, const Settings& settings,
                   bool full)
{
    const auto quiet = std::chrono::milliseconds(settings.quietMs);
    WindowWatch watch;
    watch.title = program.title;
    const WatchScope scope(watcher, watch);  // outlives the child
    RunFigures figures;
    const Clock::time_point start = Clock::now();
    harness::ChildProcess child(program.path, {}, kQuiet);

    // Exec to first frame on screen.
    if (!watcher.pumpUntil(after(settings.startDeadlineS), child, [&] { return watch.frames > 0; })) {
        throw std::runtime_error("no frame within the start deadline");
    }
    figures.firstFrameMs = Millis(watch.firstFrame - start).count();
    if (!full) {
        return figures;
    }
    if (!watcher.settle(quiet, after(settings.settleDeadlineS), child)) {
        throw std::runtime_error("frames kept coming after start-up");
    }

    // Idle: nothing happens, so nothing may run.
    const long idleTicks0 = harness::cpuTicks(child.pid());
    const long long idleRuns0 = harness::schedulerTotals(child.pid()).runs;
    const long idleFrames0 = watch.frames;
    watcher.pumpUntil(after(settings.idleSeconds), child, kNever);
    figures.idleTicks = static_cast<double>(harness::cpuTicks(child.pid()) - idleTicks0);
    figures.idleFrames = static_cast<double>(watch.frames - idleFrames0);
    figures.idleWakeups = static_cast<double>(harness::schedulerTotals(child.pid()).runs - idleRuns0);

    // Drag in the left half with button 1, up and down between 10% and 90%
    // of the height, one pixel per event, so every event is a real move.
    // First paced like a fast mouse, then all at once, which shows how the
    // toolkit folds redraw requests into frames.
    const harness::XWindow window(display, watch.window);
    const harness::PixelPoint at = window.position();
    const harness::Size size = window.size();
    const int dragX = at.x + size.width / 4;
    const int top = at.y + size.height / 10;
    const int bottom = at.y + size.height * 9 / 10;
    int dragY = at.y + size.height / 2;
    int step = -1;
    display.queuePointerMotion(dragX, dragY);
    display.flush();
    watcher.settle(quiet, after(settings.settleDeadlineS), child);
    {
        const ButtonHeld button(display);
        watcher.settle(quiet, after(settings.settleDeadlineS), child);

        const double perThousand = 1000.0 / static_cast<double>(settings.motions);
        const auto drag = [&](std::chrono::microseconds interval, double& cpuMsPer1000, double& framesPer1000) {
            const long long cpu0 = harness::schedulerTotals(child.pid()).cpuNanoseconds;
            const long frames0 = watch.frames;
            Clock::time_point slot = Clock::now();
            for (int i = 0; i < settings.motions; ++i) {
                if (dragY + step < top || dragY + step > bottom) {
                    step = -step;
                }
                dragY += step;
                display.queuePointerMotion(dragX, dragY);
                if (interval.count() > 0) {
                    display.flush();
                    slot += interval;
                    watcher.pumpUntil(slot, child, kNever);
                }
            }
            display.flush();
            if (!watcher.settle(quiet, after(settings.settleDeadlineS), child)) {
                throw std::runtime_error("frames kept coming after the drag");
            }
            cpuMsPer1000 =
                static_cast<double>(harness::schedulerTotals(child.pid()).cpuNanoseconds - cpu0) / 1e6 * perThousand;
            framesPer1000 = static_cast<double>(watch.frames - frames0) * perThousand;
        };
        drag(std::chrono::microseconds(settings.motionIntervalUs), figures.dragCpuMsPer1000, figures.dragFramesPer1000);
        drag(std::chrono::microseconds(0), figures.burstCpuMsPer1000, figures.burstFramesPer1000);
    }
    watcher.settle(quiet, after(settings.settleDeadlineS), child);

    const std::optional<long> peak = harness::peakResidentKib(child.pid());
    if (!peak) {
        throw std::runtime_error("no VmHWM in /proc status");
    }
    figures.peakKiB = static_cast<double>(*peak);
    return figures;
}

}  // namespace

Samples runAll(const Settings& settings, const RunLog& log)
{
    harness::XDisplay display;
    WindowWatcher watcher(display);
    Samples samples;
    const int total = settings.warmupRounds + settings.rounds;
    for (int round = 0; round < total; ++round) {
        const bool warmup = round < settings.warmupRounds;
        const std::string what = warmup ? "warm-up" : "round " + std::to_string(round - settings.warmupRounds + 1);
        std::array<std::vector<double>, kPrograms.size()> roundStarts;
        for (int launch = 1; launch <= settings.starts; ++launch) {
            const bool full = launch == settings.starts;
            for (std::size_t p = 0; p < kPrograms.size(); ++p) {
                const Program& program = kPrograms.at(p);
                RunFigures run;
                try {
                    run = runOnce(display, watcher, program, settings, full);
                } catch (const Interrupted&) {
                    throw;
                } catch (const std::exception& error) {
                    throw std::runtime_error(std::string(program.name) + ", " + what + ": " + error.what());
                }
                if (!warmup) {
                    samples.at(p).firstFrames.push_back(run.firstFrameMs);
                }
                if (!full) {
                    roundStarts.at(p).push_back(run.firstFrameMs);
                    continue;
                }
                log(what, program, run, roundStarts.at(p));
                if (!warmup) {
                    samples.at(p).runs.push_back(run);
                }
            }
        }
    }
    return samples;
}

}  // namespace bench
