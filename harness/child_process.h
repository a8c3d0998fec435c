#ifndef TINTPAIR_HARNESS_CHILD_PROCESS_H
#define TINTPAIR_HARNESS_CHILD_PROCESS_H

// A program started by the harness: its own process group, its output
// captured, its end waited for and told apart (exit code or signal).

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/wait.h"

namespace harness {

struct ExitStatus {
    bool exited = false;  // ended through exit(); otherwise killed by signal
    int code = 0;
    int signal = 0;

    // From waitpid's status word.
    static ExitStatus fromWaitStatus(int raw);
};

std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// How one of the child's standard descriptors is set up.
enum class StreamSetup {
    Usual,    // stdin from /dev/null; stdout, stderr captured
    Closed,   // the child starts without the descriptor
    Unread,   // stdout, stderr: a pipe whose read end is closed before the child starts
    Discard,  // stdout, stderr: /dev/null, so nothing of the harness runs for them
};

struct ChildStreams {
    StreamSetup in = StreamSetup::Usual;
    StreamSetup out = StreamSetup::Usual;
    StreamSetup err = StreamSetup::Usual;
};

// A child process in its own process group, stdin from /dev/null, stdout and
// stderr captured through pipes by a reader thread so the child never blocks
// on a full pipe (unless streams says otherwise). The destructor kills the
// whole group and reaps the child, unless it has been reaped already; the
// child is also killed if this process dies first.
class ChildProcess {
  public:
    // Throws std::runtime_error if the program cannot be started, and
    // std::invalid_argument for stdin Unread or Discard.
    ChildProcess(const std::string& path, const std::vector<std::string>& args, const ChildStreams& streams = {});
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&&) = delete;
    ChildProcess& operator=(ChildProcess&&) = delete;

    [[nodiscard]] pid_t pid() const;
    // Everything read from stdout (stderr) so far.
    [[nodiscard]] std::string output() const;
    [[nodiscard]] std::string errorOutput() const;

    // Waits until done(stdout so far) holds; false at the deadline or when
    // stdout has closed without it holding.
    [[nodiscard]] bool waitForOutput(const std::function<bool(const std::string&)>& done,
                                     Duration timeout = kDefaultTimeout) const;
    [[nodiscard]] bool waitForOutputEquals(const std::string& expected, Duration timeout = kDefaultTimeout) const;

    // Stops reading stdout and closes the pipe's read end, as a reader that
    // quits does: the child's next write to stdout finds no reader. What it
    // wrote and was not yet read is lost; output() keeps what was.
    void closeOutputReader();

    // Reaps the child once it has ended and drains its pipes, so output()
    // then holds everything it wrote. Empty at the deadline.
    [[nodiscard]] std::optional<ExitStatus> waitForExit(Duration timeout = kDefaultTimeout);
    [[nodiscard]] bool running();
    // SIGKILL to the group, then reap; nothing once the child has been
    // reaped (its group id may then be another's). Safe to call more than
    // once.
    void kill();

  private:
    struct Capture;

    pid_t pid_ = -1;
    bool groupKilled_ = false;
    std::optional<ExitStatus> status_;
    std::unique_ptr<Capture> capture_;
};

}  // namespace harness

#endif
