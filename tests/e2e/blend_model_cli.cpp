// The blending model, probe places and console texts of the window tests, as
// JSON on stdout, so the browser tests hold the page to the same model.
//
//   tintpair_blend_model_cli frame KEY left|right LEFT_ALPHA RIGHT_ALPHA
//   tintpair_blend_model_cli alpha ROW WINDOW_HEIGHT
//   tintpair_blend_model_cli probes WIDTH HEIGHT
//   tintpair_blend_model_cli rect WIDTH HEIGHT LEFT BOTTOM RIGHT TOP
//   tintpair_blend_model_cli texts

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "blend_model.h"
#include "e2e_support.h"
#include "x_driver.h"

namespace {

// Returned for every failure main reports, whether a missing command, an unknown one or a bad
// argument.
constexpr int kExitUsage = 2;

std::string rgb(xdriver::Rgb c)
{
    std::ostringstream out;
    out << '[' << c.r << ',' << c.g << ',' << c.b << ']';
    return out.str();
}

std::string point(xdriver::PixelPoint p)
{
    std::ostringstream out;
    out << '[' << p.x << ',' << p.y << ']';
    return out.str();
}

std::string rect(xdriver::PixelRect r)
{
    std::ostringstream out;
    out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
    return out.str();
}

// Escapes quotes, backslashes and newlines, so a"b becomes "a\"b" with its quotes. Other bytes
// pass unchanged; JSON forbids raw control characters, so the text must hold no others, such as
// tabs.
std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + '"';
}

double number(const std::string& text)
{
    // std::stod stops at the first character it cannot use: "0.5x" gives 0.5 with 3 of 4
    // characters used, which is refused below. Text that does not start with a number, or one out
    // of range, makes stod itself throw.
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return value;
}

int whole(const std::string& text)
{
    // The count of characters used also refuses fractions: "1.5" would otherwise pass as 1, with 1
    // of 3 used.
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a whole number: " + text);
    }
    return value;
}

void frame(const std::vector<std::string>& args)
{
    // The count is tested first, so the later conditions never index a missing argument. KEY must
    // be exactly one character; whether a blend pair exists for it is not checked here.
    if (args.size() != 4 || args[0].size() != 1 || (args[1] != "left" && args[1] != "right")) {
        throw std::invalid_argument("frame KEY left|right LEFT_ALPHA RIGHT_ALPHA");
    }
    e2e::SceneState state;
    state.pairKey = args[0][0];
    state.leftFirst = args[1] == "left";
    state.leftAlpha = number(args[2]);
    state.rightAlpha = number(args[3]);
    // Worked out before anything is printed, so an exception from the model leaves stdout empty
    // instead of holding half an object.
    const e2e::ExpectedFrame want = e2e::expectedFrame(state);
    std::cout << "{\"overlap\":" << rgb(want.overlap) << ",\"leftOnly\":" << rgb(want.leftOnly)
              << ",\"rightOnly\":" << rgb(want.rightOnly) << ",\"background\":" << rgb(want.background)
              << ",\"marker\":" << rgb(want.marker) << ",\"tolerance\":" << e2e::kColourTolerance << "}\n";
}

void alpha(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        throw std::invalid_argument("alpha ROW WINDOW_HEIGHT");
    }
    // Seventeen significant digits let a reader recover the exact double; 0.1 prints as
    // 0.10000000000000001. A bare number is valid JSON on its own.
    std::printf("%.17g\n", e2e::alphaAtRow(whole(args[0]), whole(args[1])));
}

void probes(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        throw std::invalid_argument("probes WIDTH HEIGHT");
    }
    // The places depend on the window's size, so a caller must ask again after a resize.
    const xdriver::Size size{whole(args[0]), whole(args[1])};
    std::cout << "{\"overlap\":" << point(e2e::pixelAt(e2e::kOverlapPoint, size))
              << ",\"leftOnly\":" << point(e2e::pixelAt(e2e::kLeftOnlyPoint, size))
              << ",\"rightOnly\":" << point(e2e::pixelAt(e2e::kRightOnlyPoint, size))
              << ",\"background\":" << point(e2e::pixelAt(e2e::kBackgroundPoint, size))
              << ",\"leftMarkerBox\":" << rect(e2e::pixelsIn(e2e::kLeftMarkerBox, size))
              << ",\"rightMarkerBox\":" << rect(e2e::pixelsIn(e2e::kRightMarkerBox, size))
              << ",\"leftReadoutBox\":" << rect(e2e::pixelsIn(e2e::kLeftReadoutBox, size))
              << ",\"rightReadoutBox\":" << rect(e2e::pixelsIn(e2e::kRightReadoutBox, size)) << "}\n";
}

// The pixels whose centres lie inside a scene rectangle, and the scene
// square's side, in a window of that size.
void sceneRect(const std::vector<std::string>& args)
{
    if (args.size() != 6) {
        throw std::invalid_argument("rect WIDTH HEIGHT LEFT BOTTOM RIGHT TOP");
    }
    const xdriver::Size size{whole(args[0]), whole(args[1])};
    // The bounds arrive as left, bottom, right, top, while the printed pixel rectangle runs left,
    // top, right, bottom.
    const e2e::SceneRect scene{number(args[2]), number(args[3]), number(args[4]), number(args[5])};
    std::cout << "{\"pixels\":" << rect(e2e::pixelsIn(scene, size)) << ",\"side\":" << xdriver::sceneSide(size)
              << "}\n";
}

void texts(const std::vector<std::string>& args)
{
    // Stray arguments are refused, not ignored, as in the other commands.
    if (!args.empty()) {
        throw std::invalid_argument("texts");
    }
    // The echoes keep their order, so kEcho1 is at index 0 of the array.
    std::cout << "{\"title\":" << jsonString(xdriver::kTintpairTitle) << ",\"help\":" << jsonString(e2e::kHelp)
              << ",\"echoes\":[" << jsonString(e2e::kEcho1) << ',' << jsonString(e2e::kEcho2) << ','
              << jsonString(e2e::kEcho3) << ',' << jsonString(e2e::kEcho4) << "]}\n";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::cerr << "usage: tintpair_blend_model_cli frame|alpha|probes|rect|texts ...\n";
        return kExitUsage;
    }
    // Skipping the command word is valid only because an empty list has already returned above.
    const std::vector<std::string> args(words.begin() + 1, words.end());
    try {
        if (words[0] == "frame") {
            frame(args);
        } else if (words[0] == "alpha") {
            alpha(args);
        } else if (words[0] == "probes") {
            probes(args);
        } else if (words[0] == "rect") {
            sceneRect(args);
        } else if (words[0] == "texts") {
            texts(args);
        } else {
            // Thrown, not returned, so that an unknown command gets the same message prefix and
            // exit status as a bad argument.
            throw std::invalid_argument("unknown command " + words[0]);
        }
    } catch (const std::exception& e) {
        std::cerr << "tintpair_blend_model_cli: " << e.what() << '\n';
        return kExitUsage;
    }
    return EXIT_SUCCESS;
}
