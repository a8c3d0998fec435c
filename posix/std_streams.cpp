#include "core/std_streams.h"

#include <fcntl.h>

#include <csignal>
#include <cstdio>

namespace tintpair {

namespace {

constexpr int kFirstStandardFd = 0;  // stdin
constexpr int kLastStandardFd = 2;   // stderr
constexpr char kNullDevice[] = "/dev/null";

}  // namespace

void prepareStandardStreams()
{
    // A closed 0, 1 or 2 would be handed to the toolkit's X connection, and
    // then a print of ours or a library's would go into the protocol stream.
    // open() takes the lowest free descriptor, so going up from 0 fills each
    // gap in place. Only a closed descriptor fails F_GETFD.
    for (int fd = kFirstStandardFd; fd <= kLastStandardFd; ++fd) {
        if (fcntl(fd, F_GETFD) < 0) {
            static_cast<void>(open(kNullDevice, O_RDWR));
        }
    }
    // A console reader that goes away (`tintpair | head -1`) must not end
    // the run: the write then fails with EPIPE and that line is dropped.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    // No stdio buffer: each line goes out as one write of its own, and a
    // line that cannot be written leaves nothing behind to come out later,
    // when the console works again.
    static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
}

}  // namespace tintpair
