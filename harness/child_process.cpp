#include "harness/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace harness {

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

std::string errnoText(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

}  // namespace

ExitStatus ExitStatus::fromWaitStatus(int raw)
{
    ExitStatus status;
    status.exited = WIFEXITED(raw);
    status.code = status.exited ? WEXITSTATUS(raw) : 0;
    status.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    return status;
}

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
    std::array<int, 2> fds{-1, -1};  // stdout, stderr
    std::array<int, 2> stop{-1, -1};
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::array<std::string, 2> text;
    std::array<bool, 2> closed{false, false};
    std::thread reader;

    void run()
    {
        std::array<char, 4096> buffer{};
        while (true) {
            std::array<pollfd, 3> polls{};
            nfds_t n = 0;
            std::array<int, 2> which{};
            for (int i = 0; i < 2; ++i) {
                if (fds.at(i) >= 0) {
                    polls.at(n) = {fds.at(i), POLLIN, 0};
                    which.at(n++) = i;
                }
            }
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
                if (polls.at(k).revents == 0) {
                    continue;
                }
                const int i = which.at(k);
                const ssize_t got = ::read(fds.at(i), buffer.data(), buffer.size());
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                const std::lock_guard<std::mutex> lock(mutex);
                if (got > 0) {
                    text.at(i).append(buffer.data(), static_cast<std::size_t>(got));
                } else {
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
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    Capture(Capture&&) = delete;
    Capture& operator=(Capture&&) = delete;
};

namespace {

// The descriptors a start needs: the child's ends of stdout and stderr, the
// exec-status pipe and /dev/null. Whatever is still open is closed when it
// goes, so every way out of the constructor leaks nothing.
struct StartFds {
    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    std::array<int, 2> execStatus{-1, -1};
    int devNull = -1;

    StartFds() = default;
    StartFds(const StartFds&) = delete;
    StartFds& operator=(const StartFds&) = delete;
    StartFds(StartFds&&) = delete;
    StartFds& operator=(StartFds&&) = delete;

    ~StartFds()
    {
        for (int* fd : {out.data(), &out[1], err.data(), &err[1], execStatus.data(), &execStatus[1], &devNull}) {
            closeFd(*fd);
        }
    }

    static void closeFd(int& fd)
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
};

// Pipes for stdout, stderr and the exec status, and /dev/null. A stream
// set up Unread loses its read end before the child starts, so even its
// first write finds no reader.
void openStartFds(StartFds& fds, const ChildStreams& streams)
{
    if (::pipe2(fds.out.data(), O_CLOEXEC) != 0 || ::pipe2(fds.err.data(), O_CLOEXEC) != 0 ||
        ::pipe2(fds.execStatus.data(), O_CLOEXEC) != 0) {
        fail(errnoText("pipe"));
    }
    fds.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (fds.devNull < 0) {
        fail(errnoText("/dev/null"));
    }
    if (streams.out == StreamSetup::Unread) {
        StartFds::closeFd(fds.out[0]);
    }
    if (streams.err == StreamSetup::Unread) {
        StartFds::closeFd(fds.err[0]);
    }
}

// execv's argv: path, then args, built before fork, since after it only
// async-signal-safe calls may run.
class Argv {
  public:
    Argv(const std::string& path, const std::vector<std::string>& args) : text_{path}
    {
        text_.insert(text_.end(), args.begin(), args.end());
        pointers_.reserve(text_.size() + 1);
        for (std::string& a : text_) {
            pointers_.push_back(a.data());
        }
        pointers_.push_back(nullptr);
    }

    Argv(const Argv&) = delete;
    Argv& operator=(const Argv&) = delete;
    Argv(Argv&&) = delete;
    Argv& operator=(Argv&&) = delete;
    ~Argv() = default;

    [[nodiscard]] char* const* get() const
    {
        return pointers_.data();
    }

  private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_;  // into text_
};

// The child's side of the fork: only async-signal-safe calls. Its own
// process group, killed with the parent, its streams set up, then exec; a
// failed exec sends its errno up the exec-status pipe.
[[noreturn]] void runChild(const char* path, char* const* argv, const ChildStreams& streams, const StartFds& fds,
                           pid_t parent)
{
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (::getppid() != parent) {
        ::_exit(127);
    }
    const auto setUp = [&fds](StreamSetup setup, int from, int fd) {
        if (setup == StreamSetup::Closed) {
            ::close(fd);
        } else {
            ::dup2(setup == StreamSetup::Discard ? fds.devNull : from, fd);
        }
    };
    setUp(streams.in, fds.devNull, STDIN_FILENO);
    setUp(streams.out, fds.out[1], STDOUT_FILENO);
    setUp(streams.err, fds.err[1], STDERR_FILENO);
    ::execv(path, argv);
    const int error = errno;
    static_cast<void>(::write(fds.execStatus[1], &error, sizeof error));
    ::_exit(127);
}

// The exec status: 0 once the pipe closes on a successful exec, the
// child's errno when exec failed.
int execError(int statusFd)
{
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(statusFd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& args, const ChildStreams& streams)
    : capture_(std::make_unique<Capture>())
{
    if (streams.in == StreamSetup::Unread || streams.in == StreamSetup::Discard) {
        throw std::invalid_argument("stdin is read, not written");
    }
    StartFds fds;
    openStartFds(fds, streams);
    if (::pipe2(capture_->stop.data(), O_CLOEXEC) != 0) {
        fail(errnoText("pipe"));
    }
    const Argv argv(path, args);
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        fail(errnoText("fork"));
    }
    if (pid == 0) {
        runChild(path.c_str(), argv.get(), streams, fds, parent);
    }
    pid_ = pid;
    // Also from this side, so the group exists before any kill.
    ::setpgid(pid, pid);
    StartFds::closeFd(fds.out[1]);
    StartFds::closeFd(fds.err[1]);
    StartFds::closeFd(fds.execStatus[1]);

    const int error = execError(fds.execStatus[0]);
    capture_->fds = {fds.out[0], fds.err[0]};
    fds.out[0] = -1;
    fds.err[0] = -1;
    // A stream the child has no pipe for, or one nobody reads, is closed
    // from the start.
    for (auto [setup, i] : {std::pair{streams.out, 0}, std::pair{streams.err, 1}}) {
        if (setup != StreamSetup::Usual) {
            capture_->closeStream(i);
        }
    }
    if (error != 0) {
        int ignored = 0;
        ::waitpid(pid, &ignored, 0);
        pid_ = -1;
        fail("cannot start " + path + ": " + std::strerror(error));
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

bool ChildProcess::waitForOutput(const std::function<bool(const std::string&)>& done, Duration timeout) const
{
    std::unique_lock<std::mutex> lock(capture_->mutex);
    return capture_->changed.wait_for(lock, timeout, [&] { return done(capture_->text[0]) || capture_->closed[0]; }) &&
           done(capture_->text[0]);
}

bool ChildProcess::waitForOutputEquals(const std::string& expected, Duration timeout) const
{
    return waitForOutput([&](const std::string& text) { return text == expected; }, timeout);
}

void ChildProcess::closeOutputReader()
{
    static_cast<void>(::write(capture_->stop[1], &kCloseStdout, 1));
    std::unique_lock<std::mutex> lock(capture_->mutex);
    if (!capture_->changed.wait_for(lock, kDefaultTimeout, [&] { return capture_->closed[0]; })) {
        fail("the reader thread did not close stdout");
    }
}

std::optional<ExitStatus> ChildProcess::waitForExit(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    const bool reaped = pollUntil(timeout, [&] {
        if (status_ || pid_ < 0) {
            return true;
        }
        int raw = 0;
        const pid_t got = ::waitpid(pid_, &raw, WNOHANG);
        if (got == pid_) {
            status_ = ExitStatus::fromWaitStatus(raw);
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
    capture_->changed.wait_for(lock, remaining, [&] { return capture_->closed[0] && capture_->closed[1]; });
    return status_;
}

bool ChildProcess::running()
{
    return pid_ >= 0 && !status_ && !waitForExit(Duration{0});
}

void ChildProcess::kill()
{
    if (pid_ < 0 || groupKilled_) {
        return;
    }
    groupKilled_ = true;
    // Once the leader is reaped its id is free, and may already name another
    // process's group: only an unreaped leader keeps the group id this
    // object's.
    if (status_) {
        return;
    }
    ::killpg(pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int raw = 0;
    pid_t got = 0;
    do {
        got = ::waitpid(pid_, &raw, 0);
    } while (got < 0 && errno == EINTR);
    status_ = ExitStatus::fromWaitStatus(raw);
}

}  // namespace harness
