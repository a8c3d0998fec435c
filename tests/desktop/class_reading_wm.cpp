// A window manager of the least kind, for the tests: it maps every window
// that asks and honours every configure request, and before each map prints
// what the window says of itself at that moment, as a window manager that
// applies its rules when it takes a window sees it. One line per request:
//   map class=<instance>/<class> pid=<_NET_WM_PID> host=<WM_CLIENT_MACHINE> name=<_NET_WM_NAME> icon=<items>
//       application=<_GTK_APPLICATION_ID> entry=<_KDE_NET_WM_DESKTOP_FILE>
// with "-" for a property the window lacks. "ready" once it has the screen.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

namespace {

bool anotherManager = false;

int onError(Display* /*display*/, XErrorEvent* event)
{
    if (event->error_code == BadAccess) {
        anotherManager = true;
    }
    return 0;
}

// The property's bytes (format 8) or its item count (formats 16 and 32);
// "-" when the window has none of that name.
std::string property(Display* display, Window window, const char* name, bool count)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, 1L << 20, False, AnyPropertyType, &type, &format, &items,
                           &remaining, &data) != Success ||
        type == None) {
        if (data != nullptr) {
            XFree(data);
        }
        return "-";
    }
    std::string text;
    if (count) {
        text = std::to_string(items);
    } else if (format == 32 && items > 0) {
        text = std::to_string(*reinterpret_cast<unsigned long*>(data));
    } else if (format == 8) {
        text.assign(reinterpret_cast<const char*>(data), items);
    }
    XFree(data);
    return text;
}

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(onError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (anotherManager) {
        std::fprintf(stderr, "another window manager has the screen\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    while (true) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            const Window window = event.xmaprequest.window;
            XClassHint hint{};
            std::string klass = "-";
            if (XGetClassHint(display, window, &hint) != 0) {
                klass = std::string(hint.res_name != nullptr ? hint.res_name : "") + "/" +
                        (hint.res_class != nullptr ? hint.res_class : "");
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            std::printf("map class=%s pid=%s host=%s name=%s icon=%s application=%s entry=%s\n", klass.c_str(),
                        property(display, window, "_NET_WM_PID", false).c_str(),
                        property(display, window, "WM_CLIENT_MACHINE", false).c_str(),
                        property(display, window, "_NET_WM_NAME", false).c_str(),
                        property(display, window, "_NET_WM_ICON", true).c_str(),
                        property(display, window, "_GTK_APPLICATION_ID", false).c_str(),
                        property(display, window, "_KDE_NET_WM_DESKTOP_FILE", false).c_str());
            std::fflush(stdout);
            XMapWindow(display, window);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = request.x;
            changes.y = request.y;
            changes.width = request.width;
            changes.height = request.height;
            changes.border_width = request.border_width;
            changes.sibling = request.above;
            changes.stack_mode = request.detail;
            XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
        }
        XFlush(display);
    }
}
