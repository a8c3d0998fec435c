#ifndef TINTPAIR_BENCH_WINDOW_WATCH_H
#define TINTPAIR_BENCH_WINDOW_WATCH_H

// Frames seen from outside: the X server's Damage events on the program's
// window, which is told from any other by its title. Every top-level window
// created during a launch is watched from its creation, before anything can
// be drawn into it.

#include <chrono>
#include <functional>
#include <map>

#include "harness/child_process.h"
#include "harness/x_session.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// What the benchmark sees of one program's window during one launch.
struct WindowWatch {
    const char* title = nullptr;
    std::map<unsigned long, unsigned long> candidates;  // top-level window -> its Damage
    unsigned long window = 0;                           // the program's, once its title matched
    bool closed = false;
    long frames = 0;
    Clock::time_point firstFrame;
    Clock::time_point lastFrame;
};

class WindowWatcher {
  public:
    // Throws std::runtime_error when the server has no Damage extension.
    explicit WindowWatcher(harness::XDisplay& display);

    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;
    WindowWatcher(WindowWatcher&&) = delete;
    WindowWatcher& operator=(WindowWatcher&&) = delete;
    ~WindowWatcher() = default;

    // Events count for watch from here until end().
    void begin(WindowWatch& watch);
    void end();

    // Handles X events until the deadline; returns early once done() holds.
    // Checks the child and the stop signal at least every 20 ms, and throws
    // when the child has ended or its window is gone.
    bool pumpUntil(Clock::time_point deadline, harness::ChildProcess& child, const std::function<bool()>& done);
    // Until no frame has come for quiet, or the deadline.
    bool settle(Clock::duration quiet, Clock::time_point deadline, harness::ChildProcess& child);

  private:
    void handlePending();

    harness::XDisplay& display_;
    int damageEventBase_ = 0;
    WindowWatch* watch_ = nullptr;
};

// Watches for one launch while it lives.
class WatchScope {
  public:
    WatchScope(WindowWatcher& watcher, WindowWatch& watch);
    ~WatchScope();

    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;
    WatchScope(WatchScope&&) = delete;
    WatchScope& operator=(WatchScope&&) = delete;

  private:
    WindowWatcher& watcher_;
};

}  // namespace bench

#endif
