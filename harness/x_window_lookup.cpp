// Finding another client's window by its title.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/x_session.h"
#include "harness/x_session_impl.h"

namespace harness {

std::optional<::Window> XDisplay::Impl::search(const std::string& title) const
{
    // A window's own children first, then theirs: a top-level window
    // is found before anything inside another one.
    std::vector<::Window> pending{root};
    // The vector serves as a stack, and the loop ends once no window is left to look into. The
    // root itself is never compared with the title.
    while (!pending.empty()) {
        const ::Window window = pending.back();
        pending.pop_back();
        const std::vector<::Window> list = children(window);
        for (::Window child : list) {
            // A window without a readable name yields an empty optional, which equals no title,
            // not even an empty one.
            if (nameOf(child) == title) {
                return child;
            }
        }
        // Pushed in reverse so that the first child is popped first: with A and B under the root,
        // both names are checked, then A's whole subtree, then B's.
        pending.insert(pending.end(), list.rbegin(), list.rend());
    }
    return std::nullopt;
}

std::vector<::Window> XDisplay::Impl::children(::Window window) const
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
    // A window that vanished gives an empty result, so a search simply goes on with the rest.
    if (ok != 0 && list != nullptr) {
        result.assign(list, list + count);
    }
    if (list != nullptr) {
        XFree(list);
    }
    return result;
}

std::optional<std::string> XDisplay::Impl::nameOf(::Window window) const
{
    char* name = nullptr;
    if (!withoutXError(display, [&] { XFetchName(display, window, &name); }) || name == nullptr) {
        return std::nullopt;
    }
    std::string text = name;
    XFree(name);
    return text;
}

std::optional<unsigned long> XDisplay::findWindow(const std::string& title) const
{
    return impl_->search(title);
}

std::optional<unsigned long> XDisplay::waitForWindow(const std::string& title, Duration timeout) const
{
    std::optional<unsigned long> found;
    pollUntil(timeout, [&] {
        // Each poll overwrites found, so it is still empty at the end if no poll saw the title.
        found = findWindow(title);
        return found.has_value();
    });
    return found;
}

}  // namespace harness
