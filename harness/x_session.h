#ifndef TINTPAIR_HARNESS_X_SESSION_H
#define TINTPAIR_HARNESS_X_SESSION_H

// A session with the X server: the display with XTest, another client's
// window found by its title, real input sent through the server and the
// window's picture read back. Xlib itself stays out of this header (its
// macros, None and Bool among them, clash with test frameworks); only the
// key names of <X11/keysym.h> come through.

#include <X11/keysym.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "harness/colour.h"
#include "harness/image.h"
#include "harness/wait.h"

namespace harness {

// A connection to $DISPLAY with the XTest extension. X errors are recorded,
// not fatal, so a window that vanishes mid-test fails that test only.
class XDisplay {
  public:
    // Throws std::runtime_error naming the problem: $DISPLAY unset, server
    // unreachable, no XTest.
    XDisplay();
    // The display of that name, not $DISPLAY's.
    explicit XDisplay(const std::string& name);
    // Releases any button still held, so a failed test leaves no drag behind.
    ~XDisplay();

    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    XDisplay(XDisplay&&) = delete;
    XDisplay& operator=(XDisplay&&) = delete;

    [[nodiscard]] Size screenSize() const;
    // The root window: grab() of it reads the whole screen.
    [[nodiscard]] unsigned long rootWindow() const;
    // A window whose WM_NAME is exactly title; the root's children are
    // looked at before the windows inside them.
    [[nodiscard]] std::optional<unsigned long> findWindow(const std::string& title) const;
    [[nodiscard]] std::optional<unsigned long> waitForWindow(const std::string& title,
                                                             Duration timeout = kDefaultTimeout) const;

    // Real input through the server, in root coordinates. Each call is
    // synced, so the server has taken the event when it returns. A move to
    // where the pointer already is sends nothing, as with a real mouse.
    void movePointerTo(int rootX, int rootY);
    // Queues a motion to the root position without waiting for the server,
    // for a stream of motions paced by the caller; flush() sends them.
    void queuePointerMotion(int rootX, int rootY);
    void pressButton(int button);
    void releaseButton(int button);
    // Press and release, holding Shift when the keysym is on the shifted
    // level of its key ('T', 'H').
    void tapKey(unsigned long keysym);
    // Holds keysym's key down while action runs (Alt+F4: Alt held while F4
    // is tapped), then releases it, also when action throws.
    void withKeyHeld(unsigned long keysym, const std::function<void()>& action);
    void sync() const;
    void flush() const;

    // The Xlib connection, for a tool that needs an extension this class
    // does not wrap: a Display*, see harness/x_native.h.
    [[nodiscard]] void* nativeHandle() const;

  private:
    friend class XWindow;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A top-level window of another client.
class XWindow {
  public:
    XWindow(XDisplay& display, unsigned long id);

    [[nodiscard]] unsigned long id() const;
    [[nodiscard]] bool exists() const;
    [[nodiscard]] std::string title() const;
    [[nodiscard]] bool viewable() const;
    [[nodiscard]] Size size() const;
    // Position of the drawing area's top left corner on the root window.
    [[nodiscard]] PixelPoint position() const;

    [[nodiscard]] bool waitUntilViewable(Duration timeout = kDefaultTimeout) const;
    [[nodiscard]] bool waitUntilGone(Duration timeout = kDefaultTimeout) const;
    // Without a window manager the window stays where it is put; both wait
    // until the server reports the new geometry.
    [[nodiscard]] bool moveTo(PixelPoint rootPosition, Duration timeout = kDefaultTimeout);
    [[nodiscard]] bool resizeTo(Size size, Duration timeout = kDefaultTimeout);
    // Keys go to this window whatever the pointer does.
    void focus();
    // True while the server gives this window the keys (as a window manager
    // set it, or focus()).
    [[nodiscard]] bool focused() const;

    // The whole window; it must lie fully on screen. Throws
    // std::runtime_error when the server refuses, or for a visual other than
    // 24-bit TrueColor.
    [[nodiscard]] Image grab() const;
    // Polls grab() until ready(image) holds; false at the deadline, both when
    // no image was ready and when none could be read back (the window is
    // gone, or kept changing size). Never throws. *last, if given, receives
    // the last image read either way.
    [[nodiscard]] bool waitForImage(const std::function<bool(const Image&)>& ready, Duration timeout = kDefaultTimeout,
                                    Image* last = nullptr) const;
    // Paints the window one colour from outside. Until the program draws
    // again the colour stays, which shows whether a new frame has come.
    void fill(Rgb colour);
    // Sends the window an Expose, as uncovering it would: the toolkit then
    // asks the program for a frame.
    void requestRedraw();
    // Sends the WM_DELETE_WINDOW message a window manager sends when the
    // user closes the window.
    void requestClose();

    // Input at window-relative pixels (may lie outside the window).
    void movePointer(PixelPoint p);
    void pressButton(int button);
    void releaseButton(int button);
    void tapKey(unsigned long keysym);

  private:
    XDisplay* display_;
    unsigned long id_;
};

}  // namespace harness

#endif
