#include "harness/child_process.h"

#include "harness/child_start.h"

#include <fcntl.h>
#include <poll.h>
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
