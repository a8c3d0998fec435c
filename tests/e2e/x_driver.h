#ifndef TINTPAIR_TESTS_E2E_X_DRIVER_H
#define TINTPAIR_TESTS_E2E_X_DRIVER_H

// Drives the real tintpair binary under an X server: starts it, finds its
// window, feeds it pointer and key events through XTest and reads the window
// back. Xlib itself stays out of this header (its macros, None and Bool among
// them, clash with test frameworks); only the key names of <X11/keysym.h>
// come through.

#include <X11/keysym.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace xdriver {

using Duration = std::chrono::milliseconds;

// Long enough for llvmpipe under the sanitizers; every wait still returns as
// soon as its condition holds.
inline constexpr Duration kDefaultTimeout{10000};

// ---------------------------------------------------------------- pictures

// One pixel, 0 to 255 per channel.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

bool operator==(Rgb a, Rgb b);
bool operator!=(Rgb a, Rgb b);
std::ostream& operator<<(std::ostream& out, Rgb colour);

// True when every channel differs by at most tolerance.
bool near(Rgb a, Rgb b, int tolerance);

struct Size {
    int width = 0;
    int height = 0;
};

bool operator==(Size a, Size b);
std::ostream& operator<<(std::ostream& out, Size size);

// Window pixels: origin at the top left of the drawing area, y down.
struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Window pixels, half-open: [left, right) by [top, bottom).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A window's picture, read back from the server.
class Image {
  public:
    Image() = default;
    Image(Size size, std::vector<Rgb> pixels);

    [[nodiscard]] Size size() const;
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] bool contains(int x, int y) const;
    // Throws std::out_of_range outside the image.
    [[nodiscard]] Rgb at(int x, int y) const;
    [[nodiscard]] Rgb at(PixelPoint p) const;
    // Pixels of the rectangle (clipped to the image) for which keep is true.
    [[nodiscard]] int count(const PixelRect& rect, const std::function<bool(Rgb)>& keep) const;
    // Binary PPM, for looking at a failure by eye.
    void writePpm(const std::string& path) const;

  private:
    Size size_;
    std::vector<Rgb> pixels_;
};

// ----------------------------------------------------------- scene mapping
//
// The program draws the unit square of scene coordinates (origin lower left,
// y up) as a square of side min(width, height) anchored at the window's lower
// left corner.

[[nodiscard]] int sceneSide(Size window);
// The pixel that contains scene point (x, y).
[[nodiscard]] PixelPoint sceneToPixel(double x, double y, Size window);
// The pixels whose centres lie inside the scene rectangle.
[[nodiscard]] PixelRect sceneRectToPixels(double left, double bottom, double right, double top, Size window);

// --------------------------------------------------------------- processes

struct ExitStatus {
    bool exited = false;  // ended through exit(); otherwise killed by signal
    int code = 0;
    int signal = 0;
};

std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// How one of the child's standard descriptors is set up.
enum class StreamSetup {
    Usual,   // stdin from /dev/null; stdout, stderr captured
    Closed,  // the child starts without the descriptor
    Unread,  // stdout, stderr: a pipe whose read end is closed before the child starts
};

struct ChildStreams {
    StreamSetup in = StreamSetup::Usual;
    StreamSetup out = StreamSetup::Usual;
    StreamSetup err = StreamSetup::Usual;
};

// A child process in its own process group, stdin from /dev/null, stdout and
// stderr captured through pipes by a reader thread so the child never blocks
// on a full pipe (unless streams says otherwise). The destructor kills the
// whole group and reaps the child; the child is also killed if the test
// process dies first.
class ChildProcess {
  public:
    // Throws std::runtime_error if the program cannot be started, and
    // std::invalid_argument for stdin Unread.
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
    [[nodiscard]] bool waitForOutputContains(const std::string& text, Duration timeout = kDefaultTimeout) const;

    // Stops reading stdout and closes the pipe's read end, as a reader that
    // quits does: the child's next write to stdout finds no reader. What it
    // wrote and was not yet read is lost; output() keeps what was.
    void closeOutputReader();

    // Reaps the child once it has ended and drains its pipes, so output()
    // then holds everything it wrote. Empty at the deadline.
    [[nodiscard]] std::optional<ExitStatus> waitForExit(Duration timeout = kDefaultTimeout);
    [[nodiscard]] bool running();
    // SIGKILL to the group, then reap. Safe to call more than once.
    void kill();

  private:
    struct Capture;

    pid_t pid_ = -1;
    bool groupKilled_ = false;
    std::optional<ExitStatus> status_;
    std::unique_ptr<Capture> capture_;
};

// ---------------------------------------------------------------- X server

// A connection to $DISPLAY with the XTest extension. X errors are recorded,
// not fatal, so a window that vanishes mid-test fails that test only.
class XDisplay {
  public:
    // Throws std::runtime_error naming the problem: $DISPLAY unset, server
    // unreachable, no XTest.
    XDisplay();
    // Releases any button still held, so a failed test leaves no drag behind.
    ~XDisplay();

    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    XDisplay(XDisplay&&) = delete;
    XDisplay& operator=(XDisplay&&) = delete;

    [[nodiscard]] Size screenSize() const;
    // A window whose WM_NAME is exactly title; the root's children are
    // looked at before the windows inside them.
    [[nodiscard]] std::optional<unsigned long> findWindow(const std::string& title) const;
    [[nodiscard]] std::optional<unsigned long> waitForWindow(const std::string& title,
                                                             Duration timeout = kDefaultTimeout) const;

    // Real input through the server, in root coordinates. Each call is
    // synced, so the server has taken the event when it returns. A move to
    // where the pointer already is sends nothing, as with a real mouse.
    void movePointerTo(int rootX, int rootY);
    void pressButton(int button);
    void releaseButton(int button);
    // Press and release, holding Shift when the keysym is on the shifted
    // level of its key ('T', 'H').
    void tapKey(unsigned long keysym);
    void sync() const;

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

    // The whole window; it must lie fully on screen. Throws
    // std::runtime_error when the server refuses, or for a visual other than
    // 24-bit TrueColor.
    [[nodiscard]] Image grab() const;
    // Polls grab() until ready(image) holds. *last, if given, receives the
    // final image either way.
    [[nodiscard]] bool waitForImage(const std::function<bool(const Image&)>& ready, Duration timeout = kDefaultTimeout,
                                    Image* last = nullptr) const;
    // Paints the window one colour from outside. Until the program draws
    // again the colour stays, which shows whether a new frame has come.
    void fill(Rgb colour);
    // Sends the window an Expose, as uncovering it would: the toolkit then
    // asks the program for a frame.
    void requestRedraw();

    // Input at window-relative pixels (may lie outside the window).
    void movePointer(PixelPoint p);
    void pressButton(int button);
    void releaseButton(int button);
    void tapKey(unsigned long keysym);

  private:
    XDisplay* display_;
    unsigned long id_;
};

// ------------------------------------------------------------ the program

inline constexpr char kTintpairTitle[] = "tintPair  mousedrag alpha, t toggle order, h help, 1,2,3,4 blendFunctions";

// $TINTPAIR_BINARY when set, otherwise where the build put the binary.
[[nodiscard]] std::string tintpairPath();

// True once the frame's fixed features are there: the left triangle near its
// base and the black background below the overlap.
[[nodiscard]] bool looksDrawn(const Image& image);

// One run of tintpair, ready for input: started with args, its window found
// by title, moved to (50, 50) on screen, given the keyboard focus and drawn.
// A start that a busy server turns away is tried again.
// The destructor kills the program and waits for its window to go, so the
// next run cannot find a stale one.
class TintpairApp {
  public:
    static constexpr PixelPoint kOnScreenAt{50, 50};

    // Throws std::runtime_error (with the program's stderr) if any step
    // fails; the program is killed then too.
    explicit TintpairApp(const std::vector<std::string>& args = {}, const ChildStreams& streams = {});
    ~TintpairApp();

    TintpairApp(const TintpairApp&) = delete;
    TintpairApp& operator=(const TintpairApp&) = delete;
    TintpairApp(TintpairApp&&) = delete;
    TintpairApp& operator=(TintpairApp&&) = delete;

    XDisplay& display();
    XWindow& window();
    ChildProcess& process();

    // Resizes and waits for the program to draw a frame at the new size.
    [[nodiscard]] bool resizeTo(Size size, Duration timeout = kDefaultTimeout);
    // Covers the window with a colour the program never draws, runs action
    // and returns the first complete frame drawn after that; empty if the
    // program draws none by the deadline.
    [[nodiscard]] std::optional<Image> frameAfter(const std::function<void()>& action,
                                                  Duration timeout = kDefaultTimeout);
    // frameAfter an Expose. Input sent before the call and already handled
    // by the program (see ChildProcess::waitForOutput) shows in it.
    [[nodiscard]] std::optional<Image> freshFrame(Duration timeout = kDefaultTimeout);
    // Press at from, move to to, release.
    void drag(PixelPoint from, PixelPoint to, int button = 1);

  private:
    XDisplay display_;
    std::unique_ptr<ChildProcess> process_;
    std::unique_ptr<XWindow> window_;
};

}  // namespace xdriver

#endif
