#ifndef TINTPAIR_TESTS_ROBUSTNESS_ROBUSTNESS_SUPPORT_H
#define TINTPAIR_TESTS_ROBUSTNESS_ROBUSTNESS_SUPPORT_H

// What the robustness tests need beyond the harness: sanitizer reports in a
// program's stderr and a scoped change of the environment.

#include <gtest/gtest.h>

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
