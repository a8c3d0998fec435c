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

WindowWatch watchFor(const Program& program)
{
    WindowWatch watch;
    watch.title = program.title;
    return watch;
}

// One launch of a program, watched from before exec: the first frame is
// measured as it starts.
class Launch {
  public:
    Launch(WindowWatcher& watcher, const Program& program, const Settings& settings)
        : watcher_(watcher),
          settings_(settings),
          watch_(watchFor(program)),
          scope_(watcher, watch_),
          start_(Clock::now()),
          child_(program.path, {}, kQuiet)
    {
        // Exec to first frame on screen.
        if (!watcher_.pumpUntil(after(settings_.startDeadlineS), child_, [&] { return watch_.frames > 0; })) {
            throw std::runtime_error("no frame within the start deadline");
        }
        firstFrameMs_ = Millis(watch_.firstFrame - start_).count();
    }

    [[nodiscard]] double firstFrameMs() const
    {
        return firstFrameMs_;
    }

    // Until no frame has come for the quiet time; false at the deadline.
    bool settle()
    {
        return watcher_.settle(std::chrono::milliseconds(settings_.quietMs), after(settings_.settleDeadlineS), child_);
    }

    WindowWatcher& watcher()
    {
        return watcher_;
    }
    WindowWatch& watch()
    {
        return watch_;
    }
    harness::ChildProcess& child()
    {
        return child_;
    }

  private:
    WindowWatcher& watcher_;
    const Settings& settings_;
    WindowWatch watch_;
    const WatchScope scope_;  // outlives the child
    Clock::time_point start_;
    harness::ChildProcess child_;
    double firstFrameMs_ = 0.0;
};

struct IdleFigures {
    double ticks = 0.0;
    double frames = 0.0;
    double wakeups = 0.0;
};

// Nothing happens for the idle time, so nothing may run.
IdleFigures measureIdle(Launch& launch, const Settings& settings)
{
    harness::ChildProcess& child = launch.child();
    const long ticks0 = harness::cpuTicks(child.pid());
    const long long runs0 = harness::schedulerTotals(child.pid()).runs;
    const long frames0 = launch.watch().frames;
    launch.watcher().pumpUntil(after(settings.idleSeconds), child, kNever);
    return {static_cast<double>(harness::cpuTicks(child.pid()) - ticks0),
            static_cast<double>(launch.watch().frames - frames0),
            static_cast<double>(harness::schedulerTotals(child.pid()).runs - runs0)};
}

struct DragFigures {
    double cpuMsPer1000 = 0.0;
    double framesPer1000 = 0.0;
};

// A drag in the left half of the window with button 1, up and down between
// 10% and 90% of its height, one pixel per event, so every event is a real
// move. Held by the caller; each call goes on where the last one stopped.
class DragPath {
  public:
    DragPath(harness::XDisplay& display, const harness::XWindow& window)
        : display_(display),
          at_(window.position()),
          size_(window.size()),
          x_(at_.x + size_.width / 4),
          top_(at_.y + size_.height / 10),
          bottom_(at_.y + size_.height * 9 / 10),
          y_(at_.y + size_.height / 2)
    {
    }

    void start()
    {
        display_.queuePointerMotion(x_, y_);
        display_.flush();
    }

    void next()
    {
        if (y_ + step_ < top_ || y_ + step_ > bottom_) {
            step_ = -step_;
        }
        y_ += step_;
        display_.queuePointerMotion(x_, y_);
    }

  private:
    harness::XDisplay& display_;
    harness::PixelPoint at_;
    harness::Size size_;
    int x_;
    int top_;
    int bottom_;
    int y_;
    int step_ = -1;
};

// settings.motions moves along the path, one per interval (all at once for
// an interval of 0), and what they cost once the frames have stopped.
DragFigures measureDrag(Launch& launch, DragPath& path, harness::XDisplay& display, std::chrono::microseconds interval,
                        const Settings& settings)
{
    harness::ChildProcess& child = launch.child();
    const long long cpu0 = harness::schedulerTotals(child.pid()).cpuNanoseconds;
    const long frames0 = launch.watch().frames;
    Clock::time_point slot = Clock::now();
    for (int i = 0; i < settings.motions; ++i) {
        path.next();
        if (interval.count() > 0) {
            display.flush();
            slot += interval;
            launch.watcher().pumpUntil(slot, child, kNever);
        }
    }
    display.flush();
    if (!launch.settle()) {
        throw std::runtime_error("frames kept coming after the drag");
    }
    const double perThousand = 1000.0 / static_cast<double>(settings.motions);
    return {static_cast<double>(harness::schedulerTotals(child.pid()).cpuNanoseconds - cpu0) / 1e6 * perThousand,
            static_cast<double>(launch.watch().frames - frames0) * perThousand};
}

// A short launch: the first frame only.
double firstFrameOnly(WindowWatcher& watcher, const Program& program, const Settings& settings)
{
    return Launch(watcher, program, settings).firstFrameMs();
}

// A full launch: the first frame, then idle, then the drag paced like a fast
// mouse and all at once (which shows how the toolkit folds redraw requests
// into frames), then the peak memory.
RunFigures fullRun(harness::XDisplay& display, WindowWatcher& watcher, const Program& program, const Settings& settings)
{
    Launch launch(watcher, program, settings);
    RunFigures figures;
    figures.firstFrameMs = launch.firstFrameMs();
    if (!launch.settle()) {
        throw std::runtime_error("frames kept coming after start-up");
    }

    const IdleFigures idle = measureIdle(launch, settings);
    figures.idleTicks = idle.ticks;
    figures.idleFrames = idle.frames;
    figures.idleWakeups = idle.wakeups;

    DragPath path(display, harness::XWindow(display, launch.watch().window));
    path.start();
    launch.settle();
    {
        const ButtonHeld button(display);
        launch.settle();
        const DragFigures paced =
            measureDrag(launch, path, display, std::chrono::microseconds(settings.motionIntervalUs), settings);
        figures.dragCpuMsPer1000 = paced.cpuMsPer1000;
        figures.dragFramesPer1000 = paced.framesPer1000;
        const DragFigures burst = measureDrag(launch, path, display, std::chrono::microseconds(0), settings);
        figures.burstCpuMsPer1000 = burst.cpuMsPer1000;
        figures.burstFramesPer1000 = burst.framesPer1000;
    }
    launch.settle();

    const std::optional<long> peak = harness::peakResidentKib(launch.child().pid());
    if (!peak) {
        throw std::runtime_error("no VmHWM in /proc status");
    }
    figures.peakKiB = static_cast<double>(*peak);
    return figures;
}

// Runs the launch, naming the program and round in any error but a stop.
template <typename Run>
auto named(const Program& program, const std::string& round, Run run)
{
    try {
        return run();
    } catch (const Interrupted&) {
        throw;
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string(program.name) + ", " + round + ": " + error.what());
    }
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
        // The short launches first, then the full one, each program in turn.
        for (int launch = 1; launch < settings.starts; ++launch) {
            for (std::size_t p = 0; p < kPrograms.size(); ++p) {
                const Program& program = kPrograms.at(p);
                const double firstFrame =
                    named(program, what, [&] { return firstFrameOnly(watcher, program, settings); });
                roundStarts.at(p).push_back(firstFrame);
                if (!warmup) {
                    samples.at(p).firstFrames.push_back(firstFrame);
                }
            }
        }
        for (std::size_t p = 0; p < kPrograms.size(); ++p) {
            const Program& program = kPrograms.at(p);
            const RunFigures run = named(program, what, [&] { return fullRun(display, watcher, program, settings); });
            log(what, program, run, roundStarts.at(p));
            if (!warmup) {
                samples.at(p).firstFrames.push_back(run.firstFrameMs);
                samples.at(p).runs.push_back(run);
            }
        }
    }
    return samples;
}

}  // namespace bench
