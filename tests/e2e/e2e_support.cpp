#include "e2e_support.h"

#include <array>
#include <sstream>
#include <stdexcept>

namespace e2e {

const std::string kEcho1 = "1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)\n";
const std::string kEcho2 = "2 - glBlendFunc (GL_SRC_ALPHA, GL_ONE)\n";
const std::string kEcho3 = "3 - glBlendFunc (GL_SRC_ALPHA, GL_ZERO)\n";
const std::string kEcho4 = "4 - glBlendFunc (GL_ONE, GL_ZERO)\n";
const std::string kHelp = std::string("\n") + "Mouse drag in left part - left triangle alpha\n" +
                          "Mouse drag in right part - right triangle alpha\n" + "T - Switch the order of triangles\n" +
                          kEcho1 + kEcho2 + kEcho3 + kEcho4;

using xdriver::Image;
using xdriver::Rgb;

xdriver::PixelPoint pixelAt(ScenePoint p, xdriver::Size window)
{
    return xdriver::sceneToPixel(p.x, p.y, window);
}

xdriver::PixelRect pixelsIn(SceneRect r, xdriver::Size window)
{
    return xdriver::sceneRectToPixels(r.left, r.bottom, r.right, r.top, window);
}

Rgb colourAt(const Image& image, ScenePoint p)
{
    return image.at(pixelAt(p, image.size()));
}

bool isBlack(Rgb p)
{
    return xdriver::near(p, Rgb{0, 0, 0}, kColourTolerance);
}

bool isWhite(Rgb p)
{
    return xdriver::near(p, Rgb{255, 255, 255}, kColourTolerance);
}

testing::AssertionResult probesMatch(const Image& image, const ExpectedFrame& want)
{
    struct Probe {
        const char* name;
        ScenePoint at;
        Rgb want;
    };
    const std::array<Probe, 4> probes = {{
        {"overlap", kOverlapPoint, want.overlap},
        {"left only", kLeftOnlyPoint, want.leftOnly},
        {"right only", kRightOnlyPoint, want.rightOnly},
        {"background", kBackgroundPoint, want.background},
    }};
    std::ostringstream wrong;
    for (const Probe& probe : probes) {
        const Rgb got = colourAt(image, probe.at);
        if (!xdriver::near(got, probe.want, kColourTolerance)) {
            wrong << "\n  " << probe.name << " at scene (" << probe.at.x << ", " << probe.at.y << "): got " << got
                  << ", want " << probe.want;
        }
    }
    if (wrong.str().empty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "in a " << image.size() << " frame:" << wrong.str();
}

namespace {

// The help's first line of its own; counting it tells one help text from the
// next without depending on the rest.
const std::string kHelpMark = "Mouse drag in left part - left triangle alpha\n";

std::size_t helpTexts(const std::string& output)
{
    std::size_t n = 0;
    for (std::size_t at = output.find(kHelpMark); at != std::string::npos;
         at = output.find(kHelpMark, at + kHelpMark.size())) {
        ++n;
    }
    return n;
}

}  // namespace

Image settledFrame(xdriver::TintpairApp& app)
{
    // Events reach the program in order, so once h is printing, everything
    // before it has been handled; h itself changes nothing on screen.
    // Echoes of earlier keys may still be on their way, so count help texts.
    const std::size_t before = helpTexts(app.process().output());
    app.window().tapKey(XK_h);
    if (!app.process().waitForOutput([&](const std::string& output) { return helpTexts(output) > before; })) {
        throw std::runtime_error("h printed no help text; stdout so far:\n" + app.process().output());
    }
    const auto frame = app.freshFrame();
    if (!frame) {
        throw std::runtime_error("the program drew no frame when asked to");
    }
    return *frame;
}

void dragToRow(xdriver::TintpairApp& app, int x, int y)
{
    // Pressing on the target row itself would leave no motion to report.
    const int pressRow = y == kStartSize.height / 2 ? kStartSize.height / 4 : kStartSize.height / 2;
    app.drag({x, pressRow}, {x, y});
}

}  // namespace e2e
