#include "harness/wayland_desktop.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "harness/private_desktop.h"
#include "harness/wait.h"

namespace harness {

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// What weston's log says, followed by the display, once Xwayland's sockets
// listen.
constexpr char kWestonXDisplay[] = "xserver listening on display ";

// The user a wlroots compositor runs as when the tests run as root.
constexpr char kUnprivilegedUser[] = "nobody";

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string userName()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? entry->pw_name : "root";
}

}  // namespace

const char* compositorName(Compositor compositor)
{
    return compositor == Compositor::WestonNested ? "weston, nested" : "cage, kiosk";
}

WaylandDesktop::WaylandDesktop(Compositor compositor)
{
    // Wayland's sockets live in a private runtime folder, which must be the
    // compositor's own and closed to others.
    std::string pattern = (std::filesystem::temp_directory_path() / "tintpair-wayland-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("cannot make a runtime folder for the compositor");
    }
    runtimeDir_ = pattern;
    if (const char* old = std::getenv("DISPLAY")) {
        previousDisplay_ = old;
    }
    if (compositor == Compositor::WestonNested) {
        startWeston();
    } else {
        startCage();
    }
    // The compositor's X window manager takes the screen once Xwayland is
    // up, which the first client starts; a window mapped before it would be
    // nobody's.
    if (!pollUntil(kDefaultTimeout, [&] { return windowManagerRunning(display_) || !compositor_->running(); }) ||
        !compositor_->running()) {
        fail(std::string(compositorName(compositor)) + ": no X window manager on Xwayland's " + display_ + ": " +
             compositor_->errorOutput());
    }
    ::setenv("DISPLAY", display_.c_str(), 1);
}

void WaylandDesktop::startWeston()
{
    // The output fills the Xvfb's screen from its corner, so its pixels and
    // pointer are the screen's.
    outputServer_ = startPrivateXvfb(&outputDisplay_);
    const std::string log = runtimeDir_ + "/weston.log";
    compositor_ = std::make_unique<ChildProcess>(
        findProgram("env", "coreutils"),
        std::vector<std::string>{
            "-u", "WAYLAND_DISPLAY", "DISPLAY=" + outputDisplay_, "XDG_RUNTIME_DIR=" + runtimeDir_,
            findProgram("weston", "weston"), "--backend=x11-backend.so", "--use-pixman", "--xwayland", "--no-config",
            "--idle-time=0", "--width=" + std::to_string(kPrivateScreen.width),
            "--height=" + std::to_string(kPrivateScreen.height), "--socket=wayland-tintpair", "--log=" + log});
    std::string text;
    std::size_t found = std::string::npos;
    const bool listening = pollUntil(kDefaultTimeout, [&] {
        text = readFile(log);
        found = text.find(kWestonXDisplay);
        return (found != std::string::npos && text.find('\n', found) != std::string::npos) || !compositor_->running();
    });
    if (!listening || found == std::string::npos) {
        fail("weston did not start Xwayland (Debian: xwayland); its log:\n" + text + compositor_->errorOutput());
    }
    const std::size_t start = found + std::strlen(kWestonXDisplay);
    display_ = text.substr(start, text.find_first_not_of(":0123456789", start) - start);
}

void WaylandDesktop::startCage()
{
    const bool root = ::geteuid() == 0;
    std::vector<std::string> args{"-u",
                                  "WAYLAND_DISPLAY",
                                  "-u",
                                  "DISPLAY",
                                  "XDG_RUNTIME_DIR=" + runtimeDir_,
                                  "WLR_BACKENDS=headless",
                                  "WLR_RENDERER=pixman",
                                  "WLR_LIBINPUT_NO_DEVICES=1"};
    if (root) {
        const passwd* user = ::getpwnam(kUnprivilegedUser);
        if (user == nullptr || ::chown(runtimeDir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            fail(std::string("cannot hand the runtime folder to ") + kUnprivilegedUser);
        }
        args.insert(args.end(), {findProgram("setpriv", "util-linux"), "--reuid=" + std::to_string(user->pw_uid),
                                 "--regid=" + std::to_string(user->pw_gid), "--clear-groups"});
    }
    // cage runs one program, which lets this process's user in and says
    // which display Xwayland has, then waits to be ended with it.
    const std::string client =
        "xhost +si:localuser:" + userName() + " >/dev/null && echo \"$DISPLAY\" && exec sleep infinity";
    args.insert(args.end(), {findProgram("cage", "cage"), "--", "/bin/sh", "-c", client});
    static_cast<void>(findProgram("xhost", "x11-xserver-utils"));
    compositor_ = std::make_unique<ChildProcess>(findProgram("env", "coreutils"), args);
    if (!compositor_->waitForOutput([](const std::string& out) { return out.find('\n') != std::string::npos; })) {
        fail("cage did not start Xwayland (Debian: xwayland): " + compositor_->errorOutput());
    }
    display_ = compositor_->output().substr(0, compositor_->output().find('\n'));
    if (display_.empty()) {
        fail("cage started its program with no Xwayland: " + compositor_->errorOutput());
    }
}

WaylandDesktop::~WaylandDesktop()
{
    compositor_->kill();
    if (outputServer_) {
        outputServer_->kill();
    }
    if (previousDisplay_) {
        ::setenv("DISPLAY", previousDisplay_->c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir_, ignored);
}

const std::string& WaylandDesktop::display() const
{
    return display_;
}

const std::string& WaylandDesktop::outputDisplay() const
{
    return outputDisplay_;
}

}  // namespace harness
