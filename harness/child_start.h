#ifndef TINTPAIR_HARNESS_CHILD_START_H
#define TINTPAIR_HARNESS_CHILD_START_H

// The pieces of a child's start, for ChildProcess alone: the descriptors a
// start needs, execv's argv, and the child's side of the fork.

#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "harness/child_process.h"

namespace harness {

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
void openStartFds(StartFds& fds, const ChildStreams& streams);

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
                           pid_t parent);

// The exec status: 0 once the pipe closes on a successful exec, the
// child's errno when exec failed.
int execError(int statusFd);

}  // namespace harness

#endif
