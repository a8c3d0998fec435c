/*
 * Counts and times one child program's frames from X Damage events. The root window reports new
 * top-level windows, handlePending puts a damage record on those a window manager would handle,
 * and the first finished damage batch on one with the right title settles which window counts.
 * pumpUntil drives this: it drains the queue, asks the caller's condition, then sleeps briefly on
 * the connection. Results land in the caller's WindowWatch, which must stay alive from begin to
 * end; WatchScope ties those two calls to a scope.
 */
#include "bench/window_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <stdexcept>

#include "bench/stop_signal.h"
#include "harness/x_native.h"

namespace bench {

WindowWatcher::WindowWatcher(harness::XDisplay& display) : display_(display)
{
    ::Display* x = harness::nativeDisplay(display_);
    int damageError = 0;
    if (XDamageQueryExtension(x, &damageEventBase_, &damageError) == False) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    // Selecting on the root covers both creation and destruction of its child windows, and
    // handlePending relies on both.
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
}

void WindowWatcher::begin(WindowWatch& watch)
{
    // Events from an earlier launch's windows must not count for this one.
    XSync(harness::nativeDisplay(display_), True);
    watch_ = &watch;
}

void WindowWatcher::end()
{
    ::Display* x = harness::nativeDisplay(display_);
    // The program's window is gone with the program; other windows keep no
    // damage record of ours.
    if (watch_ != nullptr) {
        for (const auto& candidate : watch_->candidates) {
            XDamageDestroy(x, candidate.second);
        }
    }
    XSync(x, True);
    watch_ = nullptr;
}

bool WindowWatcher::pumpUntil(Clock::time_point deadline, harness::ChildProcess& child,
                              const std::function<bool()>& done)
{
    for (;;) {
        // Drained before the deadline is looked at, so even a deadline already past handles what
        // is queued and can still return true.
        handlePending();
        if (done()) {
            return true;
        }
        checkInterrupted();
        if (!child.running()) {
            std::ostringstream ended;
            ended << "the program ended early (" << *child.waitForExit(harness::Duration{0}) << ")";
            if (!child.errorOutput().empty()) {
                ended << "; its stderr:\n" << child.errorOutput();
            }
            throw std::runtime_error(ended.str());
        }
        if (watch_ != nullptr && watch_->closed) {
            throw std::runtime_error("the program's window was destroyed");
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        // Finer than poll's milliseconds: the drag is paced in microseconds.
        const auto left = std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(20));
        // The 20 ms cap also keeps this below one second, as the zero seconds field of the
        // timespec needs.
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout = {0, static_cast<long>(nanoseconds)};
        pollfd pending = {ConnectionNumber(harness::nativeDisplay(display_)), POLLIN, 0};
        static_cast<void>(ppoll(&pending, 1, &timeout, nullptr));
    }
}

bool WindowWatcher::settle(Clock::duration quiet, Clock::time_point deadline, harness::ChildProcess& child)
{
    const Clock::time_point start = Clock::now();
    return pumpUntil(deadline, child, [&] {
        // Counts from the call at the earliest: with quiet at 200 ms and a last frame 150 ms
        // before the call, it waits the full 200 ms, not 50.
        const Clock::time_point last = std::max(start, watch_->lastFrame);
        return Clock::now() - last >= quiet;
    });
}

void WindowWatcher::handlePending()
{
    ::Display* x = harness::nativeDisplay(display_);
    while (XPending(x) > 0) {
        XEvent event{};
        XNextEvent(x, &event);
        if (watch_ == nullptr) {
            continue;
        }
        if (event.type == CreateNotify) {
            const XCreateWindowEvent& created = event.xcreatewindow;
            if (created.parent != DefaultRootWindow(x) || created.override_redirect != False) {
                continue;
            }
            // Raw rectangles, so no frame is folded into another on this side.
            watch_->candidates[created.window] = XDamageCreate(x, created.window, XDamageReportRawRectangles);
            // Sent at once, not left in Xlib's buffer, because drawing done before the record
            // exists raises no event.
            XFlush(x);
        } else if (event.type == DestroyNotify) {
            const ::Window gone = event.xdestroywindow.window;
            // Leaves end() only the records whose windows have not been reported destroyed.
            watch_->candidates.erase(gone);
            if (gone == watch_->window) {
                watch_->closed = true;
            }
        } else if (event.type == damageEventBase_ + XDamageNotify) {
            // Extension events arrive in the XEvent union as their own type.
            const auto& damage = *reinterpret_cast<const XDamageNotifyEvent*>(&event);
            // One drawing request can damage several rectangles; the last of
            // the batch has more == False. A swap is one request.
            if (damage.more != False) {
                continue;
            }
            // The title is read at a finished batch, not at creation, so a window titled late is
            // tried again at its next batch; once matched, the title is not read again.
            if (watch_->window == 0) {
                if (watch_->candidates.count(damage.drawable) == 0 ||
                    harness::XWindow(display_, damage.drawable).title() != watch_->title) {
                    continue;
                }
                watch_->window = damage.drawable;
            }
            if (damage.drawable != watch_->window) {
                continue;
            }
            // The time is when the event is handled here, not when the server drew.
            const Clock::time_point now = Clock::now();
            if (watch_->frames == 0) {
                watch_->firstFrame = now;
            }
            watch_->lastFrame = now;
            ++watch_->frames;
        }
    }
}

WatchScope::WatchScope(WindowWatcher& watcher, WindowWatch& watch) : watcher_(watcher)
{
    watcher_.begin(watch);
}

WatchScope::~WatchScope()
{
    watcher_.end();
}

}  // namespace bench
