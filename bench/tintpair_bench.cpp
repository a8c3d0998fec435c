// Measures what tintpair costs next to two baselines built in the same tree:
// a bare window that clears and swaps, and the same window drawing one
// blended triangle. Runs are interleaved (bare, one triangle, tintpair, bare,
// ...), and the table shows medians and ratios.
//
// Everything is seen from outside the programs: the first frame and the
// frame counts through the X server's Damage events on the program's window,
// memory and CPU through /proc, the drag through XTest. The programs get no
// option, variable or output for it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/help_text.h"
#include "bench/titles.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// ---------------------------------------------------------------- settings

struct Settings {
    int rounds = 7;
    int warmupRounds = 1;
    // Launches of each program per round. All but the last stop at the first
    // frame: start-up is cheap to sample and the noisiest figure.
    int starts = 5;
    double idleSeconds = 5.0;
    int motions = 1000;
    int motionIntervalUs = 1000;   // 1 kHz, a fast mouse; every program gets the same pace
    int quietMs = 300;             // no frame for this long: the program has caught up
    double startDeadlineS = 20.0;  // exec to first frame
    double settleDeadlineS = 10.0;
};

struct Program {
    const char* name;
    const char* path;
    const char* title;  // WM_NAME, to tell the program's window from any other
};

// Paths come from the build; titles are the programs' own.
const std::array<Program, 3> kPrograms = {{
    {"bare", TINTPAIR_BENCH_BARE_PATH, kBareWindowTitle},
    {"one-triangle", TINTPAIR_BENCH_TRIANGLE_PATH, kTriangleWindowTitle},
    {"tintpair", TINTPAIR_BENCH_TINTPAIR_PATH, kWindowTitle},
}};
static_assert(sizeof kBareWindowTitle == sizeof kWindowTitle && sizeof kTriangleWindowTitle == sizeof kWindowTitle,
              "baseline titles as long as tintpair's");
constexpr std::size_t kBare = 0;
constexpr std::size_t kTriangle = 1;
constexpr std::size_t kTintpair = 2;

constexpr double kFirstFrameBudget = 1.10;  // x one-triangle
constexpr double kMemoryBudget = 1.05;      // x one-triangle

// ---------------------------------------------------------------- signals

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal)
{
    stopSignal = signal;
}

struct Interrupted : std::runtime_error {
    Interrupted() : std::runtime_error("interrupted") {}
};

void checkInterrupted()
{
    if (stopSignal != 0) {
        throw Interrupted();
    }
}

// ---------------------------------------------------------------- /proc

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// utime + stime of the whole process, all threads, in clock ticks.
long cpuTicks(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name is in parentheses and may hold blanks; fields count on
    // from the last ')': state is field 3, utime 14, stime 15.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        throw std::runtime_error("unexpected /proc stat format");
    }
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) {
            utime = std::stol(field);
        } else if (number == 15) {
            stime = std::stol(field);
        }
    }
    return utime + stime;
}

// Summed over all the process's threads, from the scheduler's own counts.
struct SchedulerTotals {
    long long cpuNanoseconds = 0;  // finer than ticks, for figures small per event
    long long runs = 0;            // times a thread was put on a CPU: every wake-up counts
};

SchedulerTotals schedulerTotals(pid_t pid)
{
    SchedulerTotals totals;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        // Time on CPU, time waiting for one, number of runs.
        std::ifstream in(task.path() / "schedstat");
        long long onCpu = 0;
        long long waiting = 0;
        long long runs = 0;
        if (in >> onCpu >> waiting >> runs) {
            totals.cpuNanoseconds += onCpu;
            totals.runs += runs;
        }
    }
    if (error) {
        throw std::runtime_error("cannot list " + tasks.string() + ": " + error.message());
    }
    return totals;
}

// Peak resident set size, KiB.
long peakResidentKiB(pid_t pid)
{
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(std::strlen("VmHWM:")));
        }
    }
    throw std::runtime_error("no VmHWM in /proc status");
}

// ---------------------------------------------------------------- child

// The program under test. Whatever happens, it is killed and reaped when this
// goes out of scope; if the driver itself dies, the kernel kills it.
class Child {
  public:
    Child(const char* path, int xConnectionFd)
    {
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) {
            throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        }
        if (pid_ == 0) {
            static_cast<void>(prctl(PR_SET_PDEATHSIG, SIGKILL));
            if (getppid() != parent) {
                _exit(127);
            }
            static_cast<void>(close(xConnectionFd));
            // tintpair prints its help; a terminal must not slow it down.
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                static_cast<void>(dup2(null, STDIN_FILENO));
                static_cast<void>(dup2(null, STDOUT_FILENO));
                static_cast<void>(close(null));
            }
            // execv's argv is not const for historical reasons; it is not written.
            std::array<char*, 2> argv = {const_cast<char*>(path), nullptr};
            execv(path, argv.data());
            static_cast<void>(std::fprintf(stderr, "tintpair_bench: cannot run %s: %s\n", path, std::strerror(errno)));
            _exit(127);
        }
        activePid = pid_;
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    Child(Child&&) = delete;
    Child& operator=(Child&&) = delete;

    ~Child()
    {
        stop();
    }

    [[nodiscard]] pid_t pid() const
    {
        return pid_;
    }

    // Throws if the program has ended on its own.
    void checkAlive()
    {
        int status = 0;
        if (reaped_ || waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            activePid = 0;
            throw std::runtime_error("the program ended early (" + describe(status) + ")");
        }
    }

    void stop()
    {
        if (reaped_) {
            return;
        }
        static_cast<void>(kill(pid_, SIGTERM));
        if (!waitFor(std::chrono::seconds(2))) {
            static_cast<void>(kill(pid_, SIGKILL));
            static_cast<void>(waitFor(std::chrono::seconds(5)));
        }
        reaped_ = true;
        activePid = 0;
    }

    // The one child alive, for the X I/O error handler.
    static pid_t activePid;

  private:
    [[nodiscard]] bool waitFor(Clock::duration limit) const
    {
        const Clock::time_point deadline = Clock::now() + limit;
        int status = 0;
        for (;;) {
            const pid_t got = waitpid(pid_, &status, WNOHANG);
            if (got == pid_ || (got < 0 && errno == ECHILD)) {
                return true;
            }
            if (Clock::now() >= deadline) {
                return false;
            }
            static_cast<void>(usleep(10000));
        }
    }

    static std::string describe(int status)
    {
        if (WIFEXITED(status)) {
            return "exit status " + std::to_string(WEXITSTATUS(status));
        }
        if (WIFSIGNALED(status)) {
            return "signal " + std::to_string(WTERMSIG(status));
        }
        return "unknown status";
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
};

pid_t Child::activePid = 0;

// ---------------------------------------------------------------- X

int ignoreXError(Display* /*display*/, XErrorEvent* /*error*/)
{
    // A window may be gone by the time a request about it arrives; that is
    // expected and harmless here.
    return 0;
}

int onXConnectionLost(Display* /*display*/)
{
    if (Child::activePid > 0) {
        static_cast<void>(kill(Child::activePid, SIGKILL));
        static_cast<void>(waitpid(Child::activePid, nullptr, 0));
    }
    static_cast<void>(std::fprintf(stderr, "tintpair_bench: lost the X connection\n"));
    std::_Exit(1);
}

// What the driver sees of one program's window during one run.
struct WindowWatch {
    const char* title = nullptr;
    std::map<Window, Damage> candidates;  // top-level windows created since the start
    Window window = None;                 // the program's, once its title matched
    bool closed = false;
    long frames = 0;
    Clock::time_point firstFrame;
    Clock::time_point lastFrame;
};

class XSession {
  public:
    XSession()
    {
        XSetErrorHandler(ignoreXError);
        XSetIOErrorHandler(onXConnectionLost);
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
        }
        int damageError = 0;
        if (XDamageQueryExtension(display_, &damageEventBase_, &damageError) == False) {
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        int major = 0;
        int minor = 0;
        int eventBase = 0;
        int errorBase = 0;
        if (XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor) == False) {
            throw std::runtime_error("the X server has no XTEST extension");
        }
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
        static_cast<void>(fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC));
    }

    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    XSession(XSession&&) = delete;
    XSession& operator=(XSession&&) = delete;

    ~XSession()
    {
        XCloseDisplay(display_);
    }

    [[nodiscard]] Display* display() const
    {
        return display_;
    }

    [[nodiscard]] int fd() const
    {
        return ConnectionNumber(display_);
    }

    void beginWatch(WindowWatch& watch)
    {
        // Events from an earlier run's windows must not count for this one.
        XSync(display_, True);
        watch_ = &watch;
    }

    void endWatch()
    {
        // The program's window is gone with the program; other windows keep
        // no damage record of ours.
        if (watch_ != nullptr) {
            for (const auto& candidate : watch_->candidates) {
                XDamageDestroy(display_, candidate.second);
            }
        }
        XSync(display_, True);
        watch_ = nullptr;
    }

    // Handles X events until the deadline; returns early once done() holds.
    // Checks the child and the stop signal at least every 20 ms.
    template <typename Done>
    bool pumpUntil(Clock::time_point deadline, Child& child, Done done)
    {
        for (;;) {
            handlePending();
            if (done()) {
                return true;
            }
            checkInterrupted();
            child.checkAlive();
            if (watch_ != nullptr && watch_->closed) {
                throw std::runtime_error("the program's window was destroyed");
            }
            const Clock::time_point now = Clock::now();
            if (now >= deadline) {
                return false;
            }
            // Finer than poll's milliseconds: the drag is paced in microseconds.
            const auto left = std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(20));
            const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec timeout = {0, static_cast<long>(nanoseconds)};
            pollfd pending = {fd(), POLLIN, 0};
            static_cast<void>(ppoll(&pending, 1, &timeout, nullptr));
        }
    }

    // Until no frame has come for quiet, or the deadline.
    bool settle(Clock::duration quiet, Clock::time_point deadline, Child& child)
    {
        const Clock::time_point start = Clock::now();
        return pumpUntil(deadline, child, [&] {
            const Clock::time_point last = std::max(start, watch_->lastFrame);
            return Clock::now() - last >= quiet;
        });
    }

    void flush()
    {
        XFlush(display_);
    }

  private:
    void handlePending()
    {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (watch_ == nullptr) {
                continue;
            }
            if (event.type == CreateNotify) {
                onCreate(event.xcreatewindow);
            } else if (event.type == DestroyNotify) {
                onDestroy(event.xdestroywindow.window);
            } else if (event.type == damageEventBase_ + XDamageNotify) {
                // Extension events arrive in the XEvent union as their own type.
                onDamage(*reinterpret_cast<const XDamageNotifyEvent*>(&event));
            }
        }
    }

    void onCreate(const XCreateWindowEvent& created)
    {
        if (created.parent != root_ || created.override_redirect != False) {
            return;
        }
        // Before anything can be drawn into it; raw rectangles, so no frame is
        // folded into another on the driver's side.
        watch_->candidates[created.window] = XDamageCreate(display_, created.window, XDamageReportRawRectangles);
        XFlush(display_);
    }

    void onDestroy(Window window)
    {
        watch_->candidates.erase(window);
        if (window == watch_->window) {
            watch_->closed = true;
        }
    }

    void onDamage(const XDamageNotifyEvent& damage)
    {
        // One drawing request can damage several rectangles; the last of the
        // batch has more == False. A swap is one request.
        if (damage.more != False) {
            return;
        }
        if (watch_->window == None) {
            if (watch_->candidates.count(damage.drawable) == 0 || !hasTitle(damage.drawable, watch_->title)) {
                return;
            }
            watch_->window = damage.drawable;
        }
        if (damage.drawable != watch_->window) {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (watch_->frames == 0) {
            watch_->firstFrame = now;
        }
        watch_->lastFrame = now;
        ++watch_->frames;
    }

    bool hasTitle(Window window, const char* title)
    {
        char* name = nullptr;
        bool same = false;
        if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
            same = std::strcmp(name, title) == 0;
            XFree(name);
        }
        return same;
    }

    Display* display_ = nullptr;
    Window root_ = None;
    int damageEventBase_ = 0;
    WindowWatch* watch_ = nullptr;
};

// Events are counted for one program's launch while this lives.
class WatchScope {
  public:
    WatchScope(XSession& x, WindowWatch& watch) : x_(x)
    {
        x_.beginWatch(watch);
    }

    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;
    WatchScope(WatchScope&&) = delete;
    WatchScope& operator=(WatchScope&&) = delete;

    ~WatchScope()
    {
        x_.endWatch();
    }

  private:
    XSession& x_;
};

// ---------------------------------------------------------------- one run

struct RunFigures {
    double firstFrameMs = 0.0;
    double peakKiB = 0.0;
    double idleTicks = 0.0;
    double idleFrames = 0.0;
    double idleWakeups = 0.0;
    double dragCpuMsPer1000 = 0.0;
    double dragFramesPer1000 = 0.0;
    double burstCpuMsPer1000 = 0.0;
    double burstFramesPer1000 = 0.0;
};

Clock::time_point after(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The window's top-left corner on the root window, and its size.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

Placement placementOf(Display* display, Window window)
{
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        throw std::runtime_error("cannot read the window's geometry");
    }
    Window child = None;
    Placement placement;
    XTranslateCoordinates(display, window, root, 0, 0, &placement.x, &placement.y, &child);
    placement.width = static_cast<int>(width);
    placement.height = static_cast<int>(height);
    return placement;
}

// Holds button 1 down through XTest; lets it go however the scope is left,
// so a failed run never leaves the server with a button held.
class ButtonHeld {
  public:
    explicit ButtonHeld(Display* display) : display_(display)
    {
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XFlush(display_);
    }

    ButtonHeld(const ButtonHeld&) = delete;
    ButtonHeld& operator=(const ButtonHeld&) = delete;
    ButtonHeld(ButtonHeld&&) = delete;
    ButtonHeld& operator=(ButtonHeld&&) = delete;

    ~ButtonHeld()
    {
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

  private:
    Display* display_;
};

// One launch. A short one stops after the first frame.
RunFigures runOnce(XSession& x, const Program& program, const Settings& settings, bool full)
{
    const auto quiet = std::chrono::milliseconds(settings.quietMs);
    WindowWatch watch;
    watch.title = program.title;
    const WatchScope scope(x, watch);  // outlives the child
    RunFigures figures;
    const Clock::time_point start = Clock::now();
    Child child(program.path, x.fd());

    // Exec to first frame on screen.
    if (!x.pumpUntil(after(settings.startDeadlineS), child, [&] { return watch.frames > 0; })) {
        throw std::runtime_error("no frame within the start deadline");
    }
    figures.firstFrameMs = Millis(watch.firstFrame - start).count();
    if (!full) {
        return figures;
    }
    if (!x.settle(quiet, after(settings.settleDeadlineS), child)) {
        throw std::runtime_error("frames kept coming after start-up");
    }

    // Idle: nothing happens, so nothing may run.
    const long idleTicks0 = cpuTicks(child.pid());
    const long long idleRuns0 = schedulerTotals(child.pid()).runs;
    const long idleFrames0 = watch.frames;
    x.pumpUntil(after(settings.idleSeconds), child, [] { return false; });
    figures.idleTicks = static_cast<double>(cpuTicks(child.pid()) - idleTicks0);
    figures.idleFrames = static_cast<double>(watch.frames - idleFrames0);
    figures.idleWakeups = static_cast<double>(schedulerTotals(child.pid()).runs - idleRuns0);

    // Drag in the left half with button 1, up and down between 10% and 90%
    // of the height, one pixel per event, so every event is a real move.
    // First paced like a fast mouse, then all at once, which shows how the
    // toolkit folds redraw requests into frames.
    const Placement at = placementOf(x.display(), watch.window);
    const int dragX = at.x + at.width / 4;
    const int top = at.y + at.height / 10;
    const int bottom = at.y + at.height * 9 / 10;
    int dragY = at.y + at.height / 2;
    int step = -1;
    XTestFakeMotionEvent(x.display(), -1, dragX, dragY, CurrentTime);
    x.flush();
    x.settle(quiet, after(settings.settleDeadlineS), child);
    {
        const ButtonHeld button(x.display());
        x.settle(quiet, after(settings.settleDeadlineS), child);

        const double perThousand = 1000.0 / static_cast<double>(settings.motions);
        const auto drag = [&](std::chrono::microseconds interval, double& cpuMsPer1000, double& framesPer1000) {
            const long long cpu0 = schedulerTotals(child.pid()).cpuNanoseconds;
            const long frames0 = watch.frames;
            Clock::time_point slot = Clock::now();
            for (int i = 0; i < settings.motions; ++i) {
                if (dragY + step < top || dragY + step > bottom) {
                    step = -step;
                }
                dragY += step;
                XTestFakeMotionEvent(x.display(), -1, dragX, dragY, CurrentTime);
                if (interval.count() > 0) {
                    x.flush();
                    slot += interval;
                    x.pumpUntil(slot, child, [] { return false; });
                }
            }
            x.flush();
            if (!x.settle(quiet, after(settings.settleDeadlineS), child)) {
                throw std::runtime_error("frames kept coming after the drag");
            }
            cpuMsPer1000 = static_cast<double>(schedulerTotals(child.pid()).cpuNanoseconds - cpu0) / 1e6 * perThousand;
            framesPer1000 = static_cast<double>(watch.frames - frames0) * perThousand;
        };
        drag(std::chrono::microseconds(settings.motionIntervalUs), figures.dragCpuMsPer1000, figures.dragFramesPer1000);
        drag(std::chrono::microseconds(0), figures.burstCpuMsPer1000, figures.burstFramesPer1000);
    }
    x.settle(quiet, after(settings.settleDeadlineS), child);

    figures.peakKiB = static_cast<double>(peakResidentKiB(child.pid()));
    return figures;
}

// ---------------------------------------------------------------- report

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    return (values[middle - 1] + values[middle]) / 2.0;
}

struct Figure {
    const char* label;
    const char* format;  // for one value
    double RunFigures::*field;
};

const std::array<Figure, 9> kFigures = {{
    {"first frame after exec, ms", "%.1f", &RunFigures::firstFrameMs},
    {"peak resident memory (VmHWM), KiB", "%.0f", &RunFigures::peakKiB},
    {"CPU while idle, ticks", "%.0f", &RunFigures::idleTicks},
    {"frames while idle", "%.0f", &RunFigures::idleFrames},
    {"thread wake-ups while idle", "%.0f", &RunFigures::idleWakeups},
    {"CPU per 1000 paced motions, ms", "%.0f", &RunFigures::dragCpuMsPer1000},
    {"frames per 1000 paced motions", "%.0f", &RunFigures::dragFramesPer1000},
    {"CPU per 1000 motions at once, ms", "%.1f", &RunFigures::burstCpuMsPer1000},
    {"frames per 1000 motions at once", "%.0f", &RunFigures::burstFramesPer1000},
}};

std::string formatted(const char* format, double value)
{
    std::array<char, 64> text = {};
    static_cast<void>(std::snprintf(text.data(), text.size(), format, value));
    return text.data();
}

std::string ratio(double numerator, double denominator)
{
    if (denominator == 0.0) {
        return numerator == 0.0 ? "=" : "n/a";
    }
    return formatted("%.2fx", numerator / denominator);
}

struct ProgramSamples {
    std::vector<RunFigures> runs;     // full runs
    std::vector<double> firstFrames;  // every launch, short ones included
};

using Samples = std::array<ProgramSamples, kPrograms.size()>;

std::vector<double> column(const ProgramSamples& samples, double RunFigures::*field)
{
    if (field == &RunFigures::firstFrameMs) {
        return samples.firstFrames;
    }
    std::vector<double> values;
    values.reserve(samples.runs.size());
    for (const RunFigures& run : samples.runs) {
        values.push_back(run.*field);
    }
    return values;
}

// Prints the table; returns the number of budget misses.
int report(const Samples& samples, const Settings& settings)
{
    static_cast<void>(
        std::printf("\nMedians of %zu interleaved rounds (first frame: of %zu launches each); idle %g s, "
                    "%d drag motions paced at %d us, then %d at once.\n",
                    samples[kTintpair].runs.size(), samples[kTintpair].firstFrames.size(), settings.idleSeconds,
                    settings.motions, settings.motionIntervalUs, settings.motions));
    static_cast<void>(std::printf("%-36s %10s %13s %10s %14s %10s\n", "figure", "bare", "one-triangle", "tintpair",
                                  "tp/one-tri", "tp/bare"));
    for (const Figure& figure : kFigures) {
        std::array<double, kPrograms.size()> medians = {};
        for (std::size_t p = 0; p < kPrograms.size(); ++p) {
            medians.at(p) = median(column(samples.at(p), figure.field));
        }
        static_cast<void>(std::printf(
            "%-36s %10s %13s %10s %14s %10s\n", figure.label, formatted(figure.format, medians[kBare]).c_str(),
            formatted(figure.format, medians[kTriangle]).c_str(), formatted(figure.format, medians[kTintpair]).c_str(),
            ratio(medians[kTintpair], medians[kTriangle]).c_str(), ratio(medians[kTintpair], medians[kBare]).c_str()));
    }

    int misses = 0;
    const auto check = [&misses](bool met, const std::string& text) {
        static_cast<void>(std::printf("  %-6s %s\n", met ? "ok" : "MISSED", text.c_str()));
        misses += met ? 0 : 1;
    };
    static_cast<void>(std::printf("\nBudget (tintpair):\n"));
    const double firstFrame = median(column(samples[kTintpair], &RunFigures::firstFrameMs)) /
                              median(column(samples[kTriangle], &RunFigures::firstFrameMs));
    check(firstFrame <= kFirstFrameBudget, "first frame " + formatted("%.3f", firstFrame) + "x one-triangle, budget " +
                                               formatted("%.2f", kFirstFrameBudget) + "x");
    const double memory = median(column(samples[kTintpair], &RunFigures::peakKiB)) /
                          median(column(samples[kTriangle], &RunFigures::peakKiB));
    check(memory <= kMemoryBudget, "peak memory " + formatted("%.3f", memory) + "x one-triangle, budget " +
                                       formatted("%.2f", kMemoryBudget) + "x");
    const std::vector<double> idle = column(samples[kTintpair], &RunFigures::idleTicks);
    const double idleWorst = *std::max_element(idle.begin(), idle.end());
    check(idleWorst == 0.0, "idle CPU " + formatted("%.0f", idleWorst) + " ticks in the worst run, budget 0");
    // Not a budget of its own, but a timer or a poll loop too light to show
    // in ticks shows here.
    const std::vector<double> wakeups = column(samples[kTintpair], &RunFigures::idleWakeups);
    const double wakeupsWorst = *std::max_element(wakeups.begin(), wakeups.end());
    static_cast<void>(
        std::printf("  %-6s idle wake-ups %.0f in the worst run\n", wakeupsWorst == 0.0 ? "ok" : "note", wakeupsWorst));
    return misses;
}

// ---------------------------------------------------------------- main

void usage()
{
    static_cast<void>(std::fprintf(stderr,
                                   "usage: tintpair_bench [--rounds N] [--starts N] [--warmup N] [--idle SECONDS]\n"
                                   "                      [--motions N] [--interval MICROSECONDS]\n"
                                   "Needs an X display with DAMAGE and XTEST (DISPLAY).\n"));
}

bool parseSettings(int argc, char** argv, Settings& settings)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "-h" || name == "--help") {
            return false;
        }
        if (i + 1 >= args.size()) {
            return false;
        }
        const std::string& value = args[++i];
        try {
            if (name == "--rounds") {
                settings.rounds = std::stoi(value);
            } else if (name == "--starts") {
                settings.starts = std::stoi(value);
            } else if (name == "--warmup") {
                settings.warmupRounds = std::stoi(value);
            } else if (name == "--idle") {
                settings.idleSeconds = std::stod(value);
            } else if (name == "--motions") {
                settings.motions = std::stoi(value);
            } else if (name == "--interval") {
                settings.motionIntervalUs = std::stoi(value);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return settings.rounds >= 1 && settings.warmupRounds >= 0 && settings.starts >= 1 && settings.idleSeconds > 0.0 &&
           settings.motions >= 1 && settings.motionIntervalUs >= 0;
}

void printRun(const char* what, const Program& program, const RunFigures& run, const std::vector<double>& starts)
{
    std::string shortStarts;
    for (const double firstFrame : starts) {
        shortStarts += formatted(" %.1f", firstFrame);
    }
    if (!shortStarts.empty()) {
        static_cast<void>(std::fprintf(stderr, "%-9s %-13s first frame of short launches, ms:%s\n", what, program.name,
                                       shortStarts.c_str()));
    }
    static_cast<void>(
        std::fprintf(stderr,
                     "%-9s %-13s first frame %6.1f ms, VmHWM %6.0f KiB, idle %.0f ticks %.0f frames %.0f wake-ups, "
                     "per 1000 motions: paced %4.0f ms %4.0f frames, at once %4.1f ms %4.0f frames\n",
                     what, program.name, run.firstFrameMs, run.peakKiB, run.idleTicks, run.idleFrames, run.idleWakeups,
                     run.dragCpuMsPer1000, run.dragFramesPer1000, run.burstCpuMsPer1000, run.burstFramesPer1000));
}

int benchmark(const Settings& settings)
{
    XSession x;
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
                    run = runOnce(x, program, settings, full);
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
                printRun(what.c_str(), program, run, roundStarts.at(p));
                if (!warmup) {
                    samples.at(p).runs.push_back(run);
                }
            }
        }
    }
    const int misses = report(samples, settings);
    static_cast<void>(std::printf("\n%s\n", misses == 0 ? "All budgets met." : "Some budgets were missed."));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (!parseSettings(argc, argv, settings)) {
        usage();
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        static_cast<void>(sigaction(signal, &action, nullptr));
    }
    try {
        return benchmark(settings);
    } catch (const Interrupted&) {
        static_cast<void>(std::fprintf(stderr, "tintpair_bench: stopped by signal %d\n", static_cast<int>(stopSignal)));
        return 128 + static_cast<int>(stopSignal);
    } catch (const std::exception& error) {
        static_cast<void>(std::fprintf(stderr, "tintpair_bench: %s\n", error.what()));
        return 1;
    }
}
