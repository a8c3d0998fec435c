#ifndef TINTPAIR_TESTS_ROBUSTNESS_ROBUSTNESS_SUPPORT_H
#define TINTPAIR_TESTS_ROBUSTNESS_ROBUSTNESS_SUPPORT_H

// What the robustness tests need beyond the end-to-end driver: a window
// manager's close request, the child's memory use, sanitizer reports in its
// stderr and a scoped change of the environment.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace robustness {

// True in the AddressSanitizer build, where the program's memory use is the
// sanitizer's more than its own.
#ifdef TINTPAIR_SANITIZED
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// Sends window the WM_DELETE_WINDOW message a window manager sends when the
// user closes it, over a connection of its own to $DISPLAY. Throws
// std::runtime_error if the display cannot be opened.
void requestClose(unsigned long window);

// The resident set size of a live process in KiB, from /proc; empty once it
// is gone.
std::optional<long> residentKib(pid_t pid);

// The smallest of several readings about a second apart in all. The GL
// driver's worker threads let go of some memory a little after a frame, so
// a single reading may catch a passing peak of several MiB.
std::optional<long> steadyResidentKib(pid_t pid);

// Fails, showing the whole of it, when a program's stderr holds a sanitizer
// report. The sanitizer build makes any report end the program non-zero, but
// a program the test kills never gets to say so through its status.
testing::AssertionResult noSanitizerReport(const std::string& errorOutput);

// Sets (or with no value, unsets) one environment variable for its lifetime,
// for programs the test starts.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();

    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ScopedEnv(ScopedEnv&&) = delete;
    ScopedEnv& operator=(ScopedEnv&&) = delete;

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace robustness

#endif
