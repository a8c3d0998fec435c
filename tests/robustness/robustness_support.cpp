#include "robustness_support.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace robustness {

void requestClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("cannot open the display to send the close request");
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // A window manager sends it with no event mask, straight to the client
    // that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
}

std::optional<long> residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kib = 0;
        if (fields >> key >> kib && key == "VmRSS:") {
            return kib;
        }
    }
    return std::nullopt;
}

std::optional<long> steadyResidentKib(pid_t pid)
{
    constexpr int kReadings = 8;
    constexpr std::chrono::milliseconds kApart{150};
    std::optional<long> least;
    for (int reading = 0; reading < kReadings; ++reading) {
        if (reading > 0) {
            std::this_thread::sleep_for(kApart);
        }
        const std::optional<long> kib = residentKib(pid);
        if (!kib) {
            return std::nullopt;
        }
        least = least ? std::min(*least, *kib) : *kib;
    }
    return least;
}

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
        if (errorOutput.find(marker) != std::string::npos) {
            return testing::AssertionFailure() << "sanitizer report in stderr:\n" << errorOutput;
        }
    }
    return testing::AssertionSuccess();
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
{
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
    if (saved_) {
        ::setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

}  // namespace robustness
