#ifndef TINTPAIR_HARNESS_WAIT_H
#define TINTPAIR_HARNESS_WAIT_H

// Waiting against a deadline, the one way every part of the harness waits.

#include <chrono>
#include <thread>

namespace harness {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

// Long enough for llvmpipe under the sanitizers; every wait still returns as
// soon as its condition holds.
inline constexpr Duration kDefaultTimeout{10000};

// Short enough to notice a change within a frame or two, long enough not to
// flood the X server with requests.
inline constexpr Duration kPollInterval{5};

// Checks done() until it holds (true) or the deadline passes (false); done()
// is always checked at least once.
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

}  // namespace harness

#endif
