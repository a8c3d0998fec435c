/*
 * Searches a program's captured stderr for sanitizer wording, and changes one variable in the test
 * process's own environment until the scope ends.
 */
#include "robustness_support.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace robustness {

testing::AssertionResult noSanitizerReport(const std::string& errorOutput)
{
    // AddressSanitizer and LeakSanitizer open with "ERROR: ...Sanitizer",
    // UndefinedBehaviorSanitizer with "runtime error:".
    static constexpr std::array<const char*, 4> kMarkers = {
        "ERROR: AddressSanitizer",
        "ERROR: LeakSanitizer",
        "runtime error:",
        "Sanitizer has encountered a fatal error",
    };
    for (const char* marker : kMarkers) {
        // A plain substring match, so a marker counts anywhere in the text and empty stderr
        // passes.
        if (errorOutput.find(marker) != std::string::npos) {
            return testing::AssertionFailure() << "sanitizer report in stderr:\n" << errorOutput;
        }
    }
    return testing::AssertionSuccess();
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
{
    // Copied before the change below, because setenv or unsetenv may invalidate the string getenv
    // points to. A variable that was not set leaves saved_ empty, distinct from one set to "".
    if (const char* old = std::getenv(name_.c_str())) {  // NOLINT(concurrency-mt-unsafe)
        saved_ = old;
    }
    if (value) {
        ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

ScopedEnv::~ScopedEnv()
{
    // Nested scopes on one name unwind correctly: the inner one, destroyed first, puts back the
    // outer one's value.
    if (saved_) {
        ::setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

}  // namespace robustness
