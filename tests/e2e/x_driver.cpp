/*
 * Runs the program under test as a child process and works its window as a user would, with
 * synthetic X input and pixel grabs. TintpairApp ties the layers together: it starts a
 * ChildProcess, finds the window by title through XDisplay, wraps it in an XWindow and hands it
 * out once a complete redraw has been seen. A reader thread collects the child's stdout and stderr
 * under a mutex, and waits for output sleep on its condition variable, while waits for the X
 * server or for the child's exit poll. A new frame is recognised by painting the window in a
 * marker colour first and waiting until no pixel of it is left, so the painting has to come before
 * the input that causes the frame.
 */
#include "x_driver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#ifndef TINTPAIR_BINARY
#error "TINTPAIR_BINARY must name the program under test"
#endif

namespace xdriver {

namespace {

using Clock = std::chrono::steady_clock;

// Short enough to notice a change within a frame or two, long enough not to
// flood the server with requests.
constexpr Duration kPollInterval{5};

// Limits the retries of XOpenDisplay in XDisplay's constructor; the first attempt that connects
// ends the wait.
constexpr Duration kConnectTimeout{5000};

// How often, in all, a start of the program is tried when the server turns
// its connection away (see kConnectTimeout).
constexpr int kStartAttempts = 3;

// Tries the condition before it looks at the clock, so a zero timeout still checks once;
// ChildProcess::running() relies on that. The deadline is not enforced inside the condition, so a
// slow one can overrun it.
template <typename Condition>
bool pollUntil(Duration timeout, Condition done)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        if (done()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Marked noreturn so that callers can go on to use a value right after the check that guards it.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

std::string errnoText(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

}  // namespace

// ---------------------------------------------------------------- pictures

bool operator==(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool operator!=(Rgb a, Rgb b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, Rgb colour)
{
    return out << "rgb(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

// Compares each channel by itself, limits included: with a tolerance of 3, 128 matches 131 but not
// 132.
bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

bool operator==(Size a, Size b)
{
    return a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, Size size)
{
    return out << size.width << "x" << size.height;
}

// Pixels come row by row from the top. The check reads pixels_ because the parameter has been
// moved from by then, and it rules out negative sizes before the casts, which would turn them into
// huge unsigned values.
Image::Image(Size size, std::vector<Rgb> pixels) : size_(size), pixels_(std::move(pixels))
{
    if (size.width < 0 || size.height < 0 ||
        pixels_.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {
        throw std::invalid_argument("image size does not match its pixels");
    }
}

Size Image::size() const
{
    return size_;
}

int Image::width() const
{
    return size_.width;
}

int Image::height() const
{
    return size_.height;
}

bool Image::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < size_.width && y < size_.height;
}

// Throws for a pixel outside instead of clamping, so a wrong coordinate cannot pass as an edge
// colour. In an image 300 wide, (2, 1) is element 1 * 300 + 2 = 302.
Rgb Image::at(int x, int y) const
{
    if (!contains(x, y)) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a " +
                                std::to_string(size_.width) + "x" + std::to_string(size_.height) + " image");
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) + static_cast<std::size_t>(x)];
}

Rgb Image::at(PixelPoint p) const
{
    return at(p.x, p.y);
}

// The right and bottom edges are exclusive. The rectangle is clipped to the image, so one that is
// empty or wholly outside counts 0 instead of making at() throw.
int Image::count(const PixelRect& rect, const std::function<bool(Rgb)>& keep) const
{
    int n = 0;
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, size_.height); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, size_.width); ++x) {
            if (keep(at(x, y))) {
                ++n;
            }
        }
    }
    return n;
}

// Writes a text header, then three raw bytes per pixel from the top row down. Channels have to lie
// in 0..255 to fit the stated maximum and the single byte each gets.
void Image::writePpm(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << size_.width << " " << size_.height << "\n255\n";
    for (const Rgb& p : pixels_) {
        const std::array<char, 3> bytes = {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
        file.write(bytes.data(), bytes.size());
    }
}

// ----------------------------------------------------------- scene mapping

int sceneSide(Size window)
{
    // The scene is a square as long as the window's shorter side: 300 in both a 600x300 and a
    // 300x600 window.
    return std::min(window.width, window.height);
}

// In a 300x300 window (0.5, 0.2) becomes column 150 and row 300 - 1 - 60 = 239; at 300x600 the row
// is 539, as the square sits at the bottom. A coordinate of exactly 1.0 falls one pixel outside
// the square.
PixelPoint sceneToPixel(double x, double y, Size window)
{
    const double side = sceneSide(window);
    // Scene y runs up from the bottom edge; window rows run down from the top.
    return {static_cast<int>(std::floor(x * side)), window.height - 1 - static_cast<int>(std::floor(y * side))};
}

PixelRect sceneRectToPixels(double left, double bottom, double right, double top, Size window)
{
    const double side = sceneSide(window);
    // Pixel i has its centre at i + 0.5: the first one inside is ceil(edge - 0.5).
    const auto firstInside = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    // With a side of 90, a left edge of 0.23 lies at 20.7: pixel 20 has its centre at 20.5,
    // outside, so ceil(20.2) = 21 is the first column taken.
    const int columnsLeft = firstInside(left * side);
    const int columnsRight = firstInside(right * side);
    const int rowsFromBottomLow = firstInside(bottom * side);
    const int rowsFromBottomHigh = firstInside(top * side);
    // Rows count downwards, so the scene's higher edge gives the smaller row and becomes the
    // rectangle's top.
    return {columnsLeft, window.height - rowsFromBottomHigh, columnsRight, window.height - rowsFromBottomLow};
}

// --------------------------------------------------------------- processes

std::ostream& operator<<(std::ostream& out, const ExitStatus& status)
{
    if (status.exited) {
        return out << "exit status " << status.code;
    }
    return out << "killed by signal " << status.signal;
}

namespace {

// Commands to the reader thread, one byte each on its wake-up pipe.
constexpr char kStopReading = 0;
constexpr char kCloseStdout = 1;

}  // namespace

// The reader thread's side of the pipes. A third pipe wakes it to stop, so
// it never outlives the process object even if something else holds the
// pipes open, or to close stdout's read end.
struct ChildProcess::Capture {
    // Read ends, or -1 once closed. After the reader thread has started, it alone changes them,
    // which is why it may read them without the mutex.
    std::array<int, 2> fds{-1, -1};  // stdout, stderr
    std::array<int, 2> stop{-1, -1};
    // Guards text and closed, which the reader thread writes and the waiting callers read.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::array<std::string, 2> text;
    // Set when a stream will bring nothing more, so that a wait can give up before its timeout.
    std::array<bool, 2> closed{false, false};
    std::thread reader;

    // The thread's loop: it polls the streams still open plus the command pipe, which always takes
    // the last entry. It ends when both streams are closed, on a stop command or when poll fails.
    void run()
    {
        std::array<char, 4096> buffer{};
        while (true) {
            std::array<pollfd, 3> polls{};
            nfds_t n = 0;
            // Maps a poll entry back to its stream. Once stdout is closed, entry 0 is stderr, so
            // which[0] is 1.
            std::array<int, 2> which{};
            for (int i = 0; i < 2; ++i) {
                if (fds.at(i) >= 0) {
                    polls.at(n) = {fds.at(i), POLLIN, 0};
                    which.at(n++) = i;
                }
            }
            // Tested before the command pipe is added, since that pipe stays open and would
            // otherwise keep the thread waiting with nothing to read.
            if (n == 0) {
                return;
            }
            polls.at(n++) = {stop[0], POLLIN, 0};
            if (::poll(polls.data(), n, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            // The command goes first: after closing stdout, its poll entry
            // is stale, so the pipes are polled afresh.
            if (polls.at(n - 1).revents != 0) {
                // Preset to stop, and a failed read ends the loop as well.
                char command = kStopReading;
                if (::read(stop[0], &command, 1) != 1 || command != kCloseStdout) {
                    return;
                }
                const std::lock_guard<std::mutex> lock(mutex);
                closeStream(0);
                changed.notify_all();
                continue;
            }
            for (nfds_t k = 0; k + 1 < n; ++k) {
                // A hang-up sets revents too, even with no data left; the read below then returns
                // 0 and the stream is closed.
                if (polls.at(k).revents == 0) {
                    continue;
                }
                const int i = which.at(k);
                // Read before the mutex is taken, so callers are not held up by the system call.
                const ssize_t got = ::read(fds.at(i), buffer.data(), buffer.size());
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                const std::lock_guard<std::mutex> lock(mutex);
                if (got > 0) {
                    text.at(i).append(buffer.data(), static_cast<std::size_t>(got));
                } else {
                    // End of file and a read error are treated alike: the text so far is kept and
                    // the stream counts as finished.
                    closeStream(i);
                }
                changed.notify_all();
            }
        }
    }

    // With the mutex held, or before the reader thread starts.
    void closeStream(int i)
    {
        if (fds.at(i) >= 0) {
            ::close(fds.at(i));
            fds.at(i) = -1;
        }
        closed.at(i) = true;
    }

    // The stop byte has to go out before the join, because the thread polls without a timeout. If
    // ChildProcess's constructor threw before starting the thread, there is nothing to join and
    // just the descriptors are closed.
    ~Capture()
    {
        if (reader.joinable()) {
            static_cast<void>(::write(stop[1], &kStopReading, 1));
            reader.join();
        }
        for (int fd : {fds[0], fds[1], stop[0], stop[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    Capture() = default;
    // Neither copied nor moved: the reader thread holds a plain pointer to this object.
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    Capture(Capture&&) = delete;
    Capture& operator=(Capture&&) = delete;
};

// Starts the program in a process group of its own and returns once exec has succeeded and the
// reader thread is running. The path is used as given, without a search through PATH. Throws when
// a pipe, the fork or the exec fails.
ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& args, const ChildStreams& streams)
    : capture_(std::make_unique<Capture>())
{
    if (streams.in == StreamSetup::Unread) {
        throw std::invalid_argument("stdin has no reader to take away");
    }
    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    std::array<int, 2> execStatus{-1, -1};
    const auto closeAll = [&] {
        for (int fd : {out[0], out[1], err[0], err[1], execStatus[0], execStatus[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    };
    // Close-on-exec keeps the child's program from inheriting spare pipe ends. It also makes
    // execStatus work: a successful exec closes its write end, which the parent sees as end of
    // file.
    if (::pipe2(out.data(), O_CLOEXEC) != 0 || ::pipe2(err.data(), O_CLOEXEC) != 0 ||
        ::pipe2(execStatus.data(), O_CLOEXEC) != 0 || ::pipe2(capture_->stop.data(), O_CLOEXEC) != 0) {
        closeAll();
        fail(errnoText("pipe"));
    }
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0) {
        closeAll();
        fail(errnoText("/dev/null"));
    }
    // Gone before the child starts, so even its first write finds no reader.
    for (auto [setup, pipe] : {std::pair{streams.out, &out}, std::pair{streams.err, &err}}) {
        if (setup == StreamSetup::Unread) {
            ::close((*pipe)[0]);
            (*pipe)[0] = -1;
        }
    }

    // Everything the child needs is built before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> argvText;
    argvText.push_back(path);
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argvText.size() + 1);
    for (std::string& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // Taken before the fork, so the child can tell whether its parent is still the one that
    // started it.
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(devNull);
        closeAll();
        fail(errnoText("fork"));
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // NOLINT(cppcoreguidelines-pro-type-vararg)
        // The death signal covers a parent that dies after prctl; one that died between fork and
        // prctl shows up here as a changed parent id.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        // dup2 gives the target descriptor no close-on-exec flag, so it survives the exec although
        // the pipe end it came from does not. An Unread stream still gets its pipe, just one
        // without a reader.
        const auto setUp = [](StreamSetup setup, int from, int fd) {
            if (setup == StreamSetup::Closed) {
                ::close(fd);
            } else {
                ::dup2(from, fd);
            }
        };
        setUp(streams.in, devNull, STDIN_FILENO);
        setUp(streams.out, out[1], STDOUT_FILENO);
        setUp(streams.err, err[1], STDERR_FILENO);
        ::execv(path.c_str(), argv.data());
        // Reached when execv has failed, since on success it does not return. The error number
        // goes to the parent, which turns it into an exception.
        const int error = errno;
        static_cast<void>(::write(execStatus[1], &error, sizeof error));
        ::_exit(127);
    }
    pid_ = pid;
    // Also from this side, so the group exists before any kill.
    ::setpgid(pid, pid);
    ::close(devNull);
    ::close(out[1]);
    ::close(err[1]);
    ::close(execStatus[1]);

    // Blocks until the child's exec is decided: 0 bytes mean it succeeded, a whole int is the
    // errno of its failure. The parent has to close its own write end first, or end of file would
    // never come.
    int execError = 0;
    ssize_t got = 0;
    do {
        got = ::read(execStatus[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(execStatus[0]);
    capture_->fds = {out[0], err[0]};
    // A stream the child has no pipe for, or one nobody reads, is closed
    // from the start.
    for (auto [setup, i] : {std::pair{streams.out, 0}, std::pair{streams.err, 1}}) {
        if (setup != StreamSetup::Usual) {
            capture_->closeStream(i);
        }
    }
    // The destructor does not run for a constructor that throws, so the failed child is reaped
    // here or it would stay a zombie.
    if (got == static_cast<ssize_t>(sizeof execError)) {
        int ignored = 0;
        ::waitpid(pid, &ignored, 0);
        pid_ = -1;
        fail("cannot start " + path + ": " + std::strerror(execError));
    }
    capture_->reader = std::thread([capture = capture_.get()] { capture->run(); });
}

ChildProcess::~ChildProcess()
{
    kill();
}

pid_t ChildProcess::pid() const
{
    return pid_;
}

// Returns a copy taken under the lock, as the reader thread may append at any moment.
std::string ChildProcess::output() const
{
    const std::lock_guard<std::mutex> lock(capture_->mutex);
    return capture_->text[0];
}

std::string ChildProcess::errorOutput() const
{
    const std::lock_guard<std::mutex> lock(capture_->mutex);
    return capture_->text[1];
}

// The condition runs with the mutex held, so it has to judge the text it is given; calling
// output() from it would deadlock. When stdout closes the wait ends early, and asking the
// condition once more makes a closed stream without the wanted text a failure.
bool ChildProcess::waitForOutput(const std::function<bool(const std::string&)>& done, Duration timeout) const
{
    std::unique_lock<std::mutex> lock(capture_->mutex);
    return capture_->changed.wait_for(lock, timeout, [&] { return done(capture_->text[0]) || capture_->closed[0]; }) &&
           done(capture_->text[0]);
}

// Compares the whole output since the start. The text only grows, so once it has gone past the
// expected one, no later match is possible and the wait ends with the timeout or with stdout's
// closing.
bool ChildProcess::waitForOutputEquals(const std::string& expected, Duration timeout) const
{
    return waitForOutput([&](const std::string& text) { return text == expected; }, timeout);
}

bool ChildProcess::waitForOutputContains(const std::string& text, Duration timeout) const
{
    return waitForOutput([&](const std::string& so_far) { return so_far.find(text) != std::string::npos; }, timeout);
}

// The reader thread does the closing, because it may be polling that very descriptor. If both
// streams have already ended, the thread is gone, but closed[0] is set and the wait returns at
// once.
void ChildProcess::closeOutputReader()
{
    static_cast<void>(::write(capture_->stop[1], &kCloseStdout, 1));
    std::unique_lock<std::mutex> lock(capture_->mutex);
    if (!capture_->changed.wait_for(lock, kDefaultTimeout, [&] { return capture_->closed[0]; })) {
        fail("the reader thread did not close stdout");
    }
}

// A child can be reaped just once, so the result is kept in status_ and later calls, or calls
// after kill(), return it again. Empty means that the time ran out or that no child was started.
std::optional<ExitStatus> ChildProcess::waitForExit(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    const bool reaped = pollUntil(timeout, [&] {
        if (status_ || pid_ < 0) {
            return true;
        }
        int raw = 0;
        // WNOHANG makes this return at once while the child still runs, which leaves the timing to
        // pollUntil.
        const pid_t got = ::waitpid(pid_, &raw, WNOHANG);
        if (got == pid_) {
            ExitStatus status;
            status.exited = WIFEXITED(raw);
            status.code = status.exited ? WEXITSTATUS(raw) : 0;
            status.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
            status_ = status;
            return true;
        }
        return false;
    });
    if (!reaped || !status_) {
        return std::nullopt;
    }
    // The pipes close once the last writer is gone; give them what is left
    // of the time, but at least a moment, so output() is complete.
    const Duration remaining = std::max(std::chrono::duration_cast<Duration>(deadline - Clock::now()), Duration{500});
    std::unique_lock<std::mutex> lock(capture_->mutex);
    // The result is ignored on purpose: a descendant may hold the pipes open, and the exit status
    // is valid all the same.
    capture_->changed.wait_for(lock, remaining, [&] { return capture_->closed[0] && capture_->closed[1]; });
    return status_;
}

// The call that discovers the end also waits, up to Duration{500}, for both pipes to close.
// TintpairApp searches errorOutput() right after such a call and needs the last words to be in it.
bool ChildProcess::running()
{
    return pid_ >= 0 && !status_ && !waitForExit(Duration{0});
}

// Ends the whole group, even after the program itself has been reaped, since processes it started
// may live on. The flag makes a second call, such as the destructor's, do nothing.
void ChildProcess::kill()
{
    if (pid_ < 0 || groupKilled_) {
        return;
    }
    groupKilled_ = true;
    // The group id stays taken while its leader is unreaped or any member
    // lives, so this reaches only what this object started.
    ::killpg(pid_, SIGKILL);
    // If the program has not been reaped yet, it is killed by its own id too and then waited for
    // without a time limit; SIGKILL cannot be caught or ignored. Unlike waitForExit, this does not
    // wait for the pipes to drain.
    if (!status_) {
        ::kill(pid_, SIGKILL);
        int raw = 0;
        pid_t got = 0;
        do {
            got = ::waitpid(pid_, &raw, 0);
        } while (got < 0 && errno == EINTR);
        ExitStatus status;
        status.exited = WIFEXITED(raw);
        status.code = status.exited ? WEXITSTATUS(raw) : 0;
        status.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        status_ = status;
    }
}

// ---------------------------------------------------------------- X server

namespace {

// Xlib's default handler ends the process; this one notes the error so the
// call that caused it can report failure instead.
std::atomic<int> lastXError{0};

int recordXError(::Display* /*display*/, XErrorEvent* event)
{
    lastXError = event->error_code;
    return 0;
}

// Runs an Xlib call and reports whether the server objected to it.
template <typename Call>
bool withoutXError(::Display* display, Call call)
{
    // Brings in errors of earlier requests before the reset, so they are not blamed on this call.
    XSync(display, False);
    lastXError = 0;
    call();
    // Requests are buffered and their errors arrive later; without this round trip the check would
    // run before the server had objected.
    XSync(display, False);
    return lastXError == 0;
}

// Position of the mask's lowest set bit: 16 for 0xff0000. An empty mask gives 0 instead of looping
// for ever.
int maskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1U;
        ++shift;
    }
    return shift;
}

// Scales a colour field to 0..255 with rounding. With the mask 0xf800 the field's top is 31, so a
// field of 16 becomes (16 * 255 + 15) / 31 = 132; an eight-bit field comes out unchanged. An empty
// mask gives 0 and avoids a division by zero.
int channel(unsigned long pixel, unsigned long mask)
{
    const int shift = maskShift(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    if (top == 0) {
        return 0;
    }
    const unsigned long value = (pixel & mask) >> static_cast<unsigned>(shift);
    return static_cast<int>((value * 255UL + top / 2) / top);
}

// The reverse of channel(): 132 under the mask 0xf800 becomes (132 * 31 + 127) / 255 = 16 again,
// shifted into place. Values beyond 0..255 are clamped so they cannot spill into a neighbouring
// field.
unsigned long toPixel(int value, unsigned long mask)
{
    const int shift = maskShift(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    const auto v = static_cast<unsigned long>(std::clamp(value, 0, 255));
    return ((v * top + 127UL) / 255UL) << static_cast<unsigned>(shift);
}

}  // namespace

struct XDisplay::Impl {
    ::Display* display = nullptr;
    int screen = 0;
    ::Window root = 0;
    // Buttons pressed through this object and not yet released. The server would keep them down
    // after the connection closes, so the destructor lets them go.
    std::vector<int> heldButtons;

    // Empty when the window no longer exists, which exists() and viewable() take as a plain answer
    // and other callers turn into an exception.
    [[nodiscard]] std::optional<XWindowAttributes> attributes(::Window window) const
    {
        XWindowAttributes a{};
        Status ok = 0;
        if (!withoutXError(display, [&] { ok = XGetWindowAttributes(display, window, &a); }) || ok == 0) {
            return std::nullopt;
        }
        return a;
    }

    [[nodiscard]] std::optional<::Window> search(const std::string& title) const
    {
        // A window's own children first, then theirs: a top-level window
        // is found before anything inside another one.
        std::vector<::Window> pending{root};
        while (!pending.empty()) {
            const ::Window window = pending.back();
            pending.pop_back();
            const std::vector<::Window> list = children(window);
            for (::Window child : list) {
                if (nameOf(child) == title) {
                    return child;
                }
            }
            // Pushed in reverse, so that taking from the back visits the children in the order the
            // server listed them.
            pending.insert(pending.end(), list.rbegin(), list.rend());
        }
        return std::nullopt;
    }

    [[nodiscard]] std::vector<::Window> children(::Window window) const
    {
        ::Window rootReturn = 0;
        ::Window parent = 0;
        ::Window* list = nullptr;
        unsigned int count = 0;
        Status ok = 0;
        // The window may vanish while it is looked at.
        if (!withoutXError(display, [&] { ok = XQueryTree(display, window, &rootReturn, &parent, &list, &count); })) {
            ok = 0;
        }
        std::vector<::Window> result;
        if (ok != 0 && list != nullptr) {
            result.assign(list, list + count);
        }
        // Xlib allocates the list, so it is freed here whether or not the query counted as a
        // success.
        if (list != nullptr) {
            XFree(list);
        }
        return result;
    }

    // Empty both for a window without a name and for one that vanished during the search, so
    // search() simply passes over it.
    [[nodiscard]] std::optional<std::string> nameOf(::Window window) const
    {
        char* name = nullptr;
        if (!withoutXError(display, [&] { XFetchName(display, window, &name); }) || name == nullptr) {
            return std::nullopt;
        }
        std::string text = name;
        XFree(name);
        return text;
    }
};

XDisplay::XDisplay() : impl_(std::make_unique<Impl>())
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        fail("DISPLAY is not set: these tests need an X server, e.g. Xvfb :71 & DISPLAY=:71");
    }
    // The handler applies to the whole process, and withoutXError depends on it being in place.
    XSetErrorHandler(recordXError);
    // A busy server may refuse a connection for a moment (EAGAIN on its
    // socket); only a refusal that lasts means there is no server.
    pollUntil(kConnectTimeout, [&] {
        impl_->display = XOpenDisplay(name);
        return impl_->display != nullptr;
    });
    if (impl_->display == nullptr) {
        fail(std::string("cannot connect to the X server at DISPLAY=") + name);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // All pointer and key input goes through XTest, so its absence is reported here. The display
    // is closed by hand because the destructor does not run after a throw.
    if (XTestQueryExtension(impl_->display, &event, &error, &major, &minor) == 0) {
        XCloseDisplay(impl_->display);
        fail(std::string("the X server at ") + name + " has no XTest extension");
    }
    impl_->screen = DefaultScreen(impl_->display);
    impl_->root = RootWindow(impl_->display, impl_->screen);
}

XDisplay::~XDisplay()
{
    // Loops over a copy, because releaseButton erases from the list being walked.
    for (int button : std::vector<int>(impl_->heldButtons)) {
        releaseButton(button);
    }
    XCloseDisplay(impl_->display);
}

Size XDisplay::screenSize() const
{
    return {DisplayWidth(impl_->display, impl_->screen), DisplayHeight(impl_->display, impl_->screen)};
}

std::optional<unsigned long> XDisplay::findWindow(const std::string& title) const
{
    return impl_->search(title);
}

std::optional<unsigned long> XDisplay::waitForWindow(const std::string& title, Duration timeout) const
{
    std::optional<unsigned long> found;
    pollUntil(timeout, [&] {
        found = findWindow(title);
        return found.has_value();
    });
    return found;
}

void XDisplay::movePointerTo(int rootX, int rootY)
{
    // XTest reports a motion even to where the pointer already is; a real
    // mouse that stays put reports none.
    ::Window rootReturn = 0;
    ::Window child = 0;
    int x = 0;
    int y = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    // A zero return means that the pointer is on another screen, where its coordinates say
    // nothing, so the motion is sent.
    if (XQueryPointer(impl_->display, impl_->root, &rootReturn, &child, &x, &y, &winX, &winY, &mask) != 0 &&
        x == rootX && y == rootY) {
        return;
    }
    XTestFakeMotionEvent(impl_->display, impl_->screen, rootX, rootY, CurrentTime);
    sync();
}

void XDisplay::pressButton(int button)
{
    XTestFakeButtonEvent(impl_->display, static_cast<unsigned>(button), True, CurrentTime);
    impl_->heldButtons.push_back(button);
    sync();
}

void XDisplay::releaseButton(int button)
{
    XTestFakeButtonEvent(impl_->display, static_cast<unsigned>(button), False, CurrentTime);
    auto& held = impl_->heldButtons;
    // Removes each entry for the button; releasing one that was not recorded leaves the list as it
    // is.
    held.erase(std::remove(held.begin(), held.end(), button), held.end());
    sync();
}

// Turns the keysym into a key of the current keyboard map, works out whether Shift is needed, and
// sends press and release. Throws when no key carries the keysym.
void XDisplay::tapKey(unsigned long keysym)
{
    ::Display* d = impl_->display;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (code == 0) {
        fail("no key produces keysym " + std::to_string(keysym));
    }
    // Upper-case letters need Shift even where the map lists only one case;
    // anything else needs it when it sits on the key's second level.
    KeySym lower = 0;
    KeySym upper = 0;
    XConvertCase(keysym, &lower, &upper);
    // XK_H converts to the pair h and H and equals the upper one, so it needs Shift; XK_h does
    // not. For XK_2 both cases are the same, which leaves the decision to the key map below.
    bool shift = keysym == upper && lower != upper;
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(d, code, 1, &perCode);
    if (syms != nullptr) {
        // Where a key carries 1 and, on its second level, an exclamation mark, asking for the mark
        // finds it in syms[1] and sets Shift.
        if (!shift && perCode > 1 && syms[0] != keysym && syms[1] == keysym) {
            shift = true;
        }
        XFree(syms);
    }
    const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
    // Shift goes down before the key and comes up after it, so that both key events carry the
    // modifier.
    if (shift) {
        XTestFakeKeyEvent(d, shiftCode, True, CurrentTime);
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shift) {
        XTestFakeKeyEvent(d, shiftCode, False, CurrentTime);
    }
    sync();
}

// Returns when the server has processed the requests sent so far. That says nothing about whether
// the program has handled the resulting events.
void XDisplay::sync() const
{
    XSync(impl_->display, False);
}

// ---------------------------------------------------------------- windows

XWindow::XWindow(XDisplay& display, unsigned long id) : display_(&display), id_(id) {}

unsigned long XWindow::id() const
{
    return id_;
}

bool XWindow::exists() const
{
    return display_->impl_->attributes(id_).has_value();
}

// An empty string stands both for an untitled window and for one that is gone.
std::string XWindow::title() const
{
    return display_->impl_->nameOf(id_).value_or("");
}

bool XWindow::viewable() const
{
    const auto a = display_->impl_->attributes(id_);
    return a && a->map_state == IsViewable;
}

Size XWindow::size() const
{
    const auto a = display_->impl_->attributes(id_);
    if (!a) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    return {a->width, a->height};
}

// Translates the window's own corner to the root, so the result holds even if a window manager has
// put the window inside a frame.
PixelPoint XWindow::position() const
{
    const XDisplay::Impl& x = *display_->impl_;
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    if (!withoutXError(x.display,
                       [&] { XTranslateCoordinates(x.display, id_, x.root, 0, 0, &rootX, &rootY, &child); })) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    return {rootX, rootY};
}

bool XWindow::waitUntilViewable(Duration timeout) const
{
    return pollUntil(timeout, [&] { return viewable(); });
}

bool XWindow::waitUntilGone(Duration timeout) const
{
    return pollUntil(timeout, [&] { return !exists(); });
}

// Polls for the exact position, because a window manager may carry out the request later or
// differently; false means the window did not get there in time.
bool XWindow::moveTo(PixelPoint rootPosition, Duration timeout)
{
    ::Display* d = display_->impl_->display;
    XMoveWindow(d, id_, rootPosition.x, rootPosition.y);
    display_->sync();
    return pollUntil(timeout, [&] {
        const PixelPoint now = position();
        return now.x == rootPosition.x && now.y == rootPosition.y;
    });
}

bool XWindow::resizeTo(Size size, Duration timeout)
{
    ::Display* d = display_->impl_->display;
    XResizeWindow(d, id_, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    display_->sync();
    return pollUntil(timeout, [&] { return this->size() == size; });
}

// The server refuses the focus to a window that is not viewable, so the caller has to wait for
// that first.
void XWindow::focus()
{
    ::Display* d = display_->impl_->display;
    if (!withoutXError(d, [&] { XSetInputFocus(d, id_, RevertToParent, CurrentTime); })) {
        fail("cannot give the keyboard focus to window " + std::to_string(id_));
    }
}

// Reads the window's pixels from the server as 0..255 channels, top row first, as Image expects.
// The window has to be viewable and fully on screen, or XGetImage gives no picture.
Image XWindow::grab() const
{
    ::Display* d = display_->impl_->display;
    const auto a = display_->impl_->attributes(id_);
    if (!a) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    if (a->depth != 24 || a->visual == nullptr || a->visual->c_class != TrueColor) {
        fail("window " + std::to_string(id_) + " is not 24-bit TrueColor");
    }
    XImage* image = nullptr;
    // The outcome of the check is not needed: on an error the image stays null. The wrapper makes
    // sure the error is recorded and not left for a later call.
    withoutXError(d, [&] {
        image = XGetImage(d, id_, 0, 0, static_cast<unsigned>(a->width), static_cast<unsigned>(a->height), AllPlanes,
                          ZPixmap);
    });
    if (image == nullptr) {
        fail("XGetImage failed; is the window fully on screen?");
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.push_back(
                {channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask)});
        }
    }
    // Copied out before XDestroyImage frees the record, and taken from the picture itself so that
    // it fits the number of pixels.
    const Size size{image->width, image->height};
    XDestroyImage(image);
    return {size, std::move(pixels)};
}

// Grabs until the picture satisfies the condition. On a timeout, last still receives the latest
// picture, so a caller has to look at the result before using it.
bool XWindow::waitForImage(const std::function<bool(const Image&)>& ready, Duration timeout, Image* last) const
{
    Image image;
    std::string lastError;
    const bool ok = pollUntil(timeout, [&] {
        // A grab can fail while the window changes size; try again.
        try {
            image = grab();
        } catch (const std::runtime_error& e) {
            lastError = e.what();
            return false;
        }
        // Cleared after each successful grab, so the exception below stands for a grab that was
        // still failing at the end; a picture that merely never became ready returns false.
        lastError.clear();
        return ready(image);
    });
    if (!ok && !lastError.empty()) {
        fail(lastError);
    }
    if (last != nullptr) {
        *last = image;
    }
    return ok;
}

// Paints over the window from outside. The program is not told, so the colour stays until it draws
// again.
void XWindow::fill(Rgb colour)
{
    ::Display* d = display_->impl_->display;
    const auto a = display_->impl_->attributes(id_);
    if (!a || a->visual == nullptr) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    const Visual& v = *a->visual;
    const unsigned long pixel =
        toPixel(colour.r, v.red_mask) | toPixel(colour.g, v.green_mask) | toPixel(colour.b, v.blue_mask);
    GC gc = XCreateGC(d, id_, 0, nullptr);
    XSetForeground(d, gc, pixel);
    XFillRectangle(d, id_, gc, 0, 0, static_cast<unsigned>(a->width), static_cast<unsigned>(a->height));
    XFreeGC(d, gc);
    display_->sync();
}

void XWindow::requestRedraw()
{
    ::Display* d = display_->impl_->display;
    // A width and height of 0 mean the whole window, and True asks the server for the Expose event
    // that makes the program redraw.
    XClearArea(d, id_, 0, 0, 0, 0, True);
    display_->sync();
}

// Takes window coordinates. They may lie outside the window, such as row -40, because the
// translation to root coordinates is a plain offset; drags beyond the edge depend on this.
void XWindow::movePointer(PixelPoint p)
{
    const XDisplay::Impl& x = *display_->impl_;
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    if (!withoutXError(x.display,
                       [&] { XTranslateCoordinates(x.display, id_, x.root, p.x, p.y, &rootX, &rootY, &child); })) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    display_->movePointerTo(rootX, rootY);
}

void XWindow::pressButton(int button)
{
    display_->pressButton(button);
}

void XWindow::releaseButton(int button)
{
    display_->releaseButton(button);
}

// The key goes to whichever window has the keyboard focus, not to this one by its id;
// TintpairApp's constructor gives the window the focus.
void XWindow::tapKey(unsigned long keysym)
{
    display_->tapKey(keysym);
}

// ------------------------------------------------------------ the program

std::string tintpairPath()
{
    // An installed or packaged copy can be checked with the same tests.
    const char* chosen = std::getenv("TINTPAIR_BINARY");
    // A variable that is set but empty counts as unset and falls back to the built-in path.
    return chosen != nullptr && *chosen != '\0' ? std::string(chosen) : std::string(TINTPAIR_BINARY);
}

// Needs a lit left triangle and a black background together, so a window still in one uniform
// colour does not pass. At 300x300 it looks at pixels (60, 149) and (150, 239).
bool looksDrawn(const Image& image)
{
    const Size size = image.size();
    const Rgb leftTriangle = image.at(sceneToPixel(0.2, 0.5, size));
    const Rgb background = image.at(sceneToPixel(0.5, 0.2, size));
    return std::max({leftTriangle.r, leftTriangle.g, leftTriangle.b}) > 16 && near(background, Rgb{}, 3);
}

TintpairApp::TintpairApp(const std::vector<std::string>& args, const ChildStreams& streams)
{
    // The destructor does not run when this constructor throws, so the cleanup is done here.
    // Waiting for the window to go keeps the next start from finding it by its title.
    const auto failStarting = [&](const std::string& what) {
        process_->kill();
        if (window_) {
            static_cast<void>(window_->waitUntilGone());
        }
        fail(what + "\nits stderr:\n" + process_->errorOutput());
    };
    std::optional<unsigned long> id;
    // Leaves with an id or by an exception from failStarting. Another attempt is made just when
    // the program ended because the server turned it away.
    for (int attempt = 1; !id; ++attempt) {
        process_ = std::make_unique<ChildProcess>(tintpairPath(), args, streams);
        pollUntil(kDefaultTimeout, [&] {
            id = display_.findWindow(kTintpairTitle);
            // Stops early when the program has died, instead of sitting out the whole timeout.
            return id.has_value() || !process_->running();
        });
        if (id) {
            break;
        }
        if (process_->running()) {
            failStarting("no window titled \"" + std::string(kTintpairTitle) + "\" appeared");
        }
        // The toolkit's own words when the server turned it away.
        const bool refused = process_->errorOutput().find("failed to open display") != std::string::npos;
        if (!refused || attempt == kStartAttempts) {
            std::ostringstream ended;
            // The status is there to dereference: running() has just returned false for a started
            // child, which means it stored the status.
            ended << "the program ended before its window appeared, " << *process_->waitForExit(Duration{0});
            failStarting(ended.str());
        }
    }
    window_ = std::make_unique<XWindow>(display_, *id);
    // The order matters: the focus needs a viewable window, and the grabs need one that is fully
    // on screen.
    if (!window_->waitUntilViewable()) {
        failStarting("the window was never mapped");
    }
    if (!window_->moveTo(kOnScreenAt)) {
        failStarting("the window did not move on screen");
    }
    window_->focus();
    if (!window_->waitForImage(looksDrawn)) {
        failStarting("the window never showed its first frame");
    }
    // The move's Expose may still bring a frame; after this none is pending,
    // so a test can tell which frames its own input brought.
    if (!freshFrame()) {
        failStarting("the window was not redrawn after its first frame");
    }
}

TintpairApp::~TintpairApp()
{
    process_->kill();
    if (window_) {
        // The server destroys the window when it notices the dead client;
        // wait for that so the next run finds only its own.
        static_cast<void>(window_->waitUntilGone());
    }
}

XDisplay& TintpairApp::display()
{
    return display_;
}

XWindow& TintpairApp::window()
{
    return *window_;
}

ChildProcess& TintpairApp::process()
{
    return *process_;
}

namespace {

// The program never draws magenta: its green is never below its red or blue.
constexpr Rgb kStale{255, 0, 255};

// The match is exact, and a single leftover pixel counts, so a partly drawn frame is not taken for
// a finished one.
bool hasStalePixels(const Image& image)
{
    return image.count({0, 0, image.width(), image.height()}, [](Rgb p) { return p == kStale; }) > 0;
}

}  // namespace

// Paints the marker before resizing and then asks for both the new size and no marker left, so old
// content in a resized window is not mistaken for the new frame. The timeout applies to each of
// the two waits.
bool TintpairApp::resizeTo(Size size, Duration timeout)
{
    window_->fill(kStale);
    if (!window_->resizeTo(size, timeout)) {
        return false;
    }
    return window_->waitForImage([&](const Image& image) { return image.size() == size && !hasStalePixels(image); },
                                 timeout);
}

// The marker has to be in place before the action, or it could cover the very frame the action
// brings. A frame still pending from earlier input would also remove it, so the result proves a
// new frame only when none is on its way.
std::optional<Image> TintpairApp::frameAfter(const std::function<void()>& action, Duration timeout)
{
    window_->fill(kStale);
    action();
    Image image;
    if (!window_->waitForImage([](const Image& i) { return !hasStalePixels(i); }, timeout, &image)) {
        return std::nullopt;
    }
    return image;
}

std::optional<Image> TintpairApp::freshFrame(Duration timeout)
{
    return frameAfter([&] { window_->requestRedraw(); }, timeout);
}

// Points are in window coordinates. The motion falls between press and release; if both points are
// the same, movePointerTo sends nothing and the program sees a plain click.
void TintpairApp::drag(PixelPoint from, PixelPoint to, int button)
{
    window_->movePointer(from);
    window_->pressButton(button);
    window_->movePointer(to);
    window_->releaseButton(button);
}

}  // namespace xdriver
