#include "harness/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace harness {

namespace {

constexpr Duration kConnectTimeout{5000};

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// Xlib's default handler ends the process; this one notes the error so the
// call that caused it can report failure instead.
std::atomic<int> lastXError{0};

int recordXError(::Display* /*display*/, XErrorEvent* event)
{
    lastXError = event->error_code;
    return 0;
}

// Runs an Xlib call and reports whether the server objected to it.
template <typename Call>
bool withoutXError(::Display* display, Call call)
{
    XSync(display, False);
    lastXError = 0;
    call();
    XSync(display, False);
    return lastXError == 0;
}

int maskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1U;
        ++shift;
    }
    return shift;
}

int channel(unsigned long pixel, unsigned long mask)
{
    const int shift = maskShift(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    if (top == 0) {
        return 0;
    }
    const unsigned long value = (pixel & mask) >> static_cast<unsigned>(shift);
    return static_cast<int>((value * 255UL + top / 2) / top);
}

unsigned long toPixel(int value, unsigned long mask)
{
    const int shift = maskShift(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    const auto v = static_cast<unsigned long>(std::clamp(value, 0, 255));
    return ((v * top + 127UL) / 255UL) << static_cast<unsigned>(shift);
}

}  // namespace

struct XDisplay::Impl {
    ::Display* display = nullptr;
    int screen = 0;
    ::Window root = 0;
    std::vector<int> heldButtons;

    [[nodiscard]] std::optional<XWindowAttributes> attributes(::Window window) const
    {
        XWindowAttributes a{};
        Status ok = 0;
        if (!withoutXError(display, [&] { ok = XGetWindowAttributes(display, window, &a); }) || ok == 0) {
            return std::nullopt;
        }
        return a;
    }

    [[nodiscard]] std::optional<::Window> search(const std::string& title) const
    {
        // A window's own children first, then theirs: a top-level window
        // is found before anything inside another one.
        std::vector<::Window> pending{root};
        while (!pending.empty()) {
            const ::Window window = pending.back();
            pending.pop_back();
            const std::vector<::Window> list = children(window);
            for (::Window child : list) {
                if (nameOf(child) == title) {
                    return child;
                }
            }
            pending.insert(pending.end(), list.rbegin(), list.rend());
        }
        return std::nullopt;
    }

    [[nodiscard]] std::vector<::Window> children(::Window window) const
    {
        ::Window rootReturn = 0;
        ::Window parent = 0;
        ::Window* list = nullptr;
        unsigned int count = 0;
        Status ok = 0;
        // The window may vanish while it is looked at.
        if (!withoutXError(display, [&] { ok = XQueryTree(display, window, &rootReturn, &parent, &list, &count); })) {
            ok = 0;
        }
        std::vector<::Window> result;
        if (ok != 0 && list != nullptr) {
            result.assign(list, list + count);
        }
        if (list != nullptr) {
            XFree(list);
        }
        return result;
    }

    [[nodiscard]] std::optional<std::string> nameOf(::Window window) const
    {
        char* name = nullptr;
        if (!withoutXError(display, [&] { XFetchName(display, window, &name); }) || name == nullptr) {
            return std::nullopt;
        }
        std::string text = name;
        XFree(name);
        return text;
    }
};

XDisplay::XDisplay() : impl_(std::make_unique<Impl>())
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        fail("DISPLAY is not set: these tests need an X server, e.g. Xvfb :71 & DISPLAY=:71");
    }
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

std::optional<unsigned long> XDisplay::findWindow(const std::string& title) const
{
    return impl_->search(title);
}

std::optional<unsigned long> XDisplay::waitForWindow(const std::string& title, Duration timeout) const
{
    std::optional<unsigned long> found;
    pollUntil(timeout, [&] {
        found = findWindow(title);
        return found.has_value();
    });
    return found;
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
        fail("window " + std::to_string(id_) + " is gone");
    }
    return {a->width, a->height};
}

PixelPoint XWindow::position() const
{
    const XDisplay::Impl& x = *display_->impl_;
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    if (!withoutXError(x.display,
                       [&] { XTranslateCoordinates(x.display, id_, x.root, 0, 0, &rootX, &rootY, &child); })) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    return {rootX, rootY};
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

Image XWindow::grab() const
{
    ::Display* d = display_->impl_->display;
    const auto a = display_->impl_->attributes(id_);
    if (!a) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    if (a->depth != 24 || a->visual == nullptr || a->visual->c_class != TrueColor) {
        fail("window " + std::to_string(id_) + " is not 24-bit TrueColor");
    }
    XImage* image = nullptr;
    withoutXError(d, [&] {
        image = XGetImage(d, id_, 0, 0, static_cast<unsigned>(a->width), static_cast<unsigned>(a->height), AllPlanes,
                          ZPixmap);
    });
    if (image == nullptr) {
        fail("XGetImage failed; is the window fully on screen?");
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.push_back(
                {channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask)});
        }
    }
    const Size size{image->width, image->height};
    XDestroyImage(image);
    return {size, std::move(pixels)};
}

bool XWindow::waitForImage(const std::function<bool(const Image&)>& ready, Duration timeout, Image* last) const
{
    Image image;
    std::string lastError;
    const bool ok = pollUntil(timeout, [&] {
        // A grab can fail while the window changes size; try again.
        try {
            image = grab();
        } catch (const std::runtime_error& e) {
            lastError = e.what();
            return false;
        }
        lastError.clear();
        return ready(image);
    });
    if (!ok && !lastError.empty()) {
        fail(lastError);
    }
    if (last != nullptr) {
        *last = image;
    }
    return ok;
}

void XWindow::fill(Rgb colour)
{
    ::Display* d = display_->impl_->display;
    const auto a = display_->impl_->attributes(id_);
    if (!a || a->visual == nullptr) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    const Visual& v = *a->visual;
    const unsigned long pixel =
        toPixel(colour.r, v.red_mask) | toPixel(colour.g, v.green_mask) | toPixel(colour.b, v.blue_mask);
    GC gc = XCreateGC(d, id_, 0, nullptr);
    XSetForeground(d, gc, pixel);
    // Some toolkits (Wine's) draw the GL picture in a child window: paint
    // over it too, or a stale picture would pass for a fresh one.
    XSetSubwindowMode(d, gc, IncludeInferiors);
    XFillRectangle(d, id_, gc, 0, 0, static_cast<unsigned>(a->width), static_cast<unsigned>(a->height));
    XFreeGC(d, gc);
    display_->sync();
}

void XWindow::requestRedraw()
{
    ::Display* d = display_->impl_->display;
    XClearArea(d, id_, 0, 0, 0, 0, True);
    // A child window that holds the picture (see fill) gets its own Expose.
    for (::Window child : display_->impl_->children(id_)) {
        XClearArea(d, child, 0, 0, 0, 0, True);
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
    const XDisplay::Impl& x = *display_->impl_;
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    if (!withoutXError(x.display,
                       [&] { XTranslateCoordinates(x.display, id_, x.root, p.x, p.y, &rootX, &rootY, &child); })) {
        fail("window " + std::to_string(id_) + " is gone");
    }
    display_->movePointerTo(rootX, rootY);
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
