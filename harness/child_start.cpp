/*
 * Opens the pipes for a child process, sets up its standard streams and runs the program in it.
 * The parent calls openStartFds before forking, the child goes into runChild and does not come
 * back, and the parent reads execError. The status pipe links the two sides.
 */
#include "harness/child_start.h"

#include <fcntl.h>
#include <sys/prctl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace harness {

void openStartFds(StartFds& fds, const ChildStreams& streams)
{
    if (::pipe2(fds.out.data(), O_CLOEXEC) != 0 || ::pipe2(fds.err.data(), O_CLOEXEC) != 0 ||
        ::pipe2(fds.execStatus.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    fds.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (fds.devNull < 0) {
        throw std::runtime_error(std::string("/dev/null: ") + std::strerror(errno));
    }
    if (streams.out == StreamSetup::Unread) {
        StartFds::closeFd(fds.out[0]);
    }
    if (streams.err == StreamSetup::Unread) {
        StartFds::closeFd(fds.err[0]);
    }
}

[[noreturn]] void runChild(const char* path, char* const* argv, const ChildStreams& streams, const StartFds& fds,
                           pid_t parent)
{
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    // A parent that died before prctl took effect sends no signal, but the child then has another
    // parent.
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

// A successful exec closes the child's close-on-exec write end, so the read gets 0 bytes and the
// result is 0. The caller must close its own write end first, or the read would not end.
int execError(int statusFd)
{
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(statusFd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace harness
