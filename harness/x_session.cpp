// The display with XTest and the input sent through it, and the geometry,
// focus and messages of another client's window. Finding a window is in
// x_window_lookup.cpp, reading its picture back in x_readback.cpp.

#include "harness/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/x_session_impl.h"

namespace harness {

namespace {

constexpr Duration kConnectTimeout{5000};

// Xlib's default handler ends the process; this one notes the error so the
// call that caused it can report failure instead.
int recordXError(::Display* /*display*/, XErrorEvent* event)
{
    lastXError = event->error_code;
    return 0;
}

}  // namespace

std::optional<XWindowAttributes> XDisplay::Impl::attributes(::Window window) const
{
    XWindowAttributes a{};
    Status ok = 0;
    if (!withoutXError(display, [&] { ok = XGetWindowAttributes(display, window, &a); }) || ok == 0) {
        return std::nullopt;
    }
    return a;
}

PixelPoint XDisplay::Impl::onRoot(::Window window, PixelPoint p) const
{
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    if (!withoutXError(display,
                       [&] { XTranslateCoordinates(display, window, root, p.x, p.y, &rootX, &rootY, &child); })) {
        windowGone(window);
    }
    return {rootX, rootY};
}

namespace {

std::string displayFromEnvironment()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        fail("DISPLAY is not set: these tests need an X server, e.g. Xvfb :71 & DISPLAY=:71");
    }
    return name;
}

}  // namespace

XDisplay::XDisplay() : XDisplay(displayFromEnvironment()) {}

XDisplay::XDisplay(const std::string& displayName) : impl_(std::make_unique<Impl>())
{
    const char* name = displayName.c_str();
    XSetErrorHandler(recordXError);
    // A busy server may refuse a connection for a moment (EAGAIN on its
    // socket); only a refusal that lasts means there is no server.
    pollUntil(kConnectTimeout, [&] {
        impl_->display = XOpenDisplay(name);
        return impl_->display != nullptr;
    });
    if (impl_->display == nullptr) {
        fail(std::string("cannot connect to the X server at DISPLAY=") + name);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(impl_->display, &event, &error, &major, &minor) == 0) {
        XCloseDisplay(impl_->display);
        fail(std::string("the X server at ") + name + " has no XTest extension");
    }
    impl_->screen = DefaultScreen(impl_->display);
    impl_->root = RootWindow(impl_->display, impl_->screen);
    // The programs started after this must not hold the connection open.
    static_cast<void>(::fcntl(ConnectionNumber(impl_->display), F_SETFD, FD_CLOEXEC));
}

XDisplay::~XDisplay()
{
    for (int button : std::vector<int>(impl_->heldButtons)) {
        releaseButton(button);
    }
    XCloseDisplay(impl_->display);
}

Size XDisplay::screenSize() const
{
    return {DisplayWidth(impl_->display, impl_->screen), DisplayHeight(impl_->display, impl_->screen)};
}

unsigned long XDisplay::rootWindow() const
{
    return impl_->root;
}

void XDisplay::movePointerTo(int rootX, int rootY)
{
    // XTest reports a motion even to where the pointer already is; a real
    // mouse that stays put reports none.
    ::Window rootReturn = 0;
    ::Window child = 0;
    int x = 0;
    int y = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    if (XQueryPointer(impl_->display, impl_->root, &rootReturn, &child, &x, &y, &winX, &winY, &mask) != 0 &&
        x == rootX && y == rootY) {
        return;
    }
    XTestFakeMotionEvent(impl_->display, impl_->screen, rootX, rootY, CurrentTime);
    sync();
}

void XDisplay::queuePointerMotion(int rootX, int rootY)
{
    XTestFakeMotionEvent(impl_->display, impl_->screen, rootX, rootY, CurrentTime);
}

void XDisplay::pressButton(int button)
{
    XTestFakeButtonEvent(impl_->display, static_cast<unsigned>(button), True, CurrentTime);
    impl_->heldButtons.push_back(button);
    sync();
}

void XDisplay::releaseButton(int button)
{
    XTestFakeButtonEvent(impl_->display, static_cast<unsigned>(button), False, CurrentTime);
    auto& held = impl_->heldButtons;
    held.erase(std::remove(held.begin(), held.end(), button), held.end());
    sync();
}

void XDisplay::tapKey(unsigned long keysym)
{
    ::Display* d = impl_->display;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (code == 0) {
        fail("no key produces keysym " + std::to_string(keysym));
    }
    // Upper-case letters need Shift even where the map lists only one case;
    // anything else needs it when it sits on the key's second level.
    KeySym lower = 0;
    KeySym upper = 0;
    XConvertCase(keysym, &lower, &upper);
    bool shift = keysym == upper && lower != upper;
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(d, code, 1, &perCode);
    if (syms != nullptr) {
        if (!shift && perCode > 1 && syms[0] != keysym && syms[1] == keysym) {
            shift = true;
        }
        XFree(syms);
    }
    const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
    if (shift) {
        XTestFakeKeyEvent(d, shiftCode, True, CurrentTime);
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shift) {
        XTestFakeKeyEvent(d, shiftCode, False, CurrentTime);
    }
    sync();
}

void XDisplay::withKeyHeld(unsigned long keysym, const std::function<void()>& action)
{
    ::Display* d = impl_->display;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (code == 0) {
        fail("no key produces keysym " + std::to_string(keysym));
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    sync();
    try {
        action();
    } catch (...) {
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        sync();
        throw;
    }
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    sync();
}

void XDisplay::sync() const
{
    XSync(impl_->display, False);
}

void XDisplay::flush() const
{
    XFlush(impl_->display);
}

void* XDisplay::nativeHandle() const
{
    return impl_->display;
}

// ---------------------------------------------------------------- windows

XWindow::XWindow(XDisplay& display, unsigned long id) : display_(&display), id_(id) {}

unsigned long XWindow::id() const
{
    return id_;
}

bool XWindow::exists() const
{
    return display_->impl_->attributes(id_).has_value();
}

std::string XWindow::title() const
{
    return display_->impl_->nameOf(id_).value_or("");
}

bool XWindow::viewable() const
{
    const auto a = display_->impl_->attributes(id_);
    return a && a->map_state == IsViewable;
}

Size XWindow::size() const
{
    const auto a = display_->impl_->attributes(id_);
    if (!a) {
        windowGone(id_);
    }
    return {a->width, a->height};
}

PixelPoint XWindow::position() const
{
    return display_->impl_->onRoot(id_, {0, 0});
}

bool XWindow::waitUntilViewable(Duration timeout) const
{
    return pollUntil(timeout, [&] { return viewable(); });
}

bool XWindow::waitUntilGone(Duration timeout) const
{
    return pollUntil(timeout, [&] { return !exists(); });
}

bool XWindow::moveTo(PixelPoint rootPosition, Duration timeout)
{
    ::Display* d = display_->impl_->display;
    XMoveWindow(d, id_, rootPosition.x, rootPosition.y);
    display_->sync();
    return pollUntil(timeout, [&] {
        const PixelPoint now = position();
        return now.x == rootPosition.x && now.y == rootPosition.y;
    });
}

bool XWindow::resizeTo(Size size, Duration timeout)
{
    ::Display* d = display_->impl_->display;
    XResizeWindow(d, id_, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    display_->sync();
    return pollUntil(timeout, [&] { return this->size() == size; });
}

void XWindow::focus()
{
    ::Display* d = display_->impl_->display;
    if (!withoutXError(d, [&] { XSetInputFocus(d, id_, RevertToParent, CurrentTime); })) {
        fail("cannot give the keyboard focus to window " + std::to_string(id_));
    }
}

bool XWindow::focused() const
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_->impl_->display, &focus, &revert);
    return focus == id_;
}

void XWindow::requestRedraw()
{
    ::Display* d = display_->impl_->display;
    const std::vector<::Window> children = display_->impl_->children(id_);
    if (children.empty()) {
        // Clearing would first paint a window that has a background (the
        // program's is black), and that would pass for a new frame: an
        // Expose sent as the server sends it paints nothing.
        const auto a = display_->impl_->attributes(id_);
        if (!a) {
            windowGone(id_);
        }
        XEvent event{};
        event.xexpose.type = Expose;
        event.xexpose.display = d;
        event.xexpose.window = id_;
        event.xexpose.width = a->width;
        event.xexpose.height = a->height;
        XSendEvent(d, id_, False, ExposureMask, &event);
    } else {
        XClearArea(d, id_, 0, 0, 0, 0, True);
        // A child window that holds the picture (see fill) gets its own Expose.
        for (::Window child : children) {
            XClearArea(d, child, 0, 0, 0, 0, True);
        }
    }
    display_->sync();
}

void XWindow::requestClose()
{
    ::Display* d = display_->impl_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id_;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // A window manager sends it with no event mask, straight to the client
    // that created the window.
    if (!withoutXError(d, [&] { XSendEvent(d, id_, False, NoEventMask, &event); })) {
        fail("cannot send the close request to window " + std::to_string(id_));
    }
}

void XWindow::movePointer(PixelPoint p)
{
    const PixelPoint onRoot = display_->impl_->onRoot(id_, p);
    display_->movePointerTo(onRoot.x, onRoot.y);
}

void XWindow::pressButton(int button)
{
    display_->pressButton(button);
}

void XWindow::releaseButton(int button)
{
    display_->releaseButton(button);
}

void XWindow::tapKey(unsigned long keysym)
{
    display_->tapKey(keysym);
}

}  // namespace harness
