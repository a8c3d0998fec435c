// The blending model, probe places and program texts of the window tests, as
// JSON on stdout, so the browser tests hold the page to the same model. Its
// commands are in kUsage.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/cases.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/probes.h"
#include "harness/program_text.h"
#include "harness/scene.h"

namespace {

constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: tintpair_blend_model_cli COMMAND [ARGUMENT...]\n"
    "The blending model of the window tests, as JSON on standard output.\n"
    "  frame KEY left|right LEFT_ALPHA RIGHT_ALPHA [WIDTH HEIGHT]\n"
    "  alpha ROW WINDOW_HEIGHT\n"
    "  probes WIDTH HEIGHT\n"
    "  rect WIDTH HEIGHT LEFT BOTTOM RIGHT TOP\n"
    "  texts\n"
    "  pairs\n"
    "  cases\n"
    "  --help\n";

std::string rgb(harness::Rgb c)
{
    std::ostringstream out;
    out << '[' << c.r << ',' << c.g << ',' << c.b << ']';
    return out.str();
}

std::string point(harness::PixelPoint p)
{
    std::ostringstream out;
    out << '[' << p.x << ',' << p.y << ']';
    return out.str();
}

std::string rect(harness::PixelRect r)
{
    std::ostringstream out;
    out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
    return out.str();
}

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

std::string boolean(bool b)
{
    return b ? "true" : "false";
}

std::string row(const std::optional<int>& y)
{
    return y ? std::to_string(*y) : "null";
}

double number(const std::string& text)
{
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return value;
}

int whole(const std::string& text)
{
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a whole number: " + text);
    }
    return value;
}

// With a window size, also each probe: its name, its scene point, its pixel
// and the colour expected there, in the order the window tests probe them.
void frame(const std::vector<std::string>& args)
{
    if ((args.size() != 4 && args.size() != 6) || args[0].size() != 1 || (args[1] != "left" && args[1] != "right")) {
        throw std::invalid_argument("frame KEY left|right LEFT_ALPHA RIGHT_ALPHA [WIDTH HEIGHT]");
    }
    harness::SceneState state;
    state.pairKey = args[0][0];
    state.leftFirst = args[1] == "left";
    state.leftAlpha = number(args[2]);
    state.rightAlpha = number(args[3]);
    const harness::ExpectedFrame want = harness::expectedFrame(state);
    std::cout << "{\"overlap\":" << rgb(want.overlap) << ",\"leftOnly\":" << rgb(want.leftOnly)
              << ",\"rightOnly\":" << rgb(want.rightOnly) << ",\"background\":" << rgb(want.background)
              << ",\"marker\":" << rgb(want.marker) << ",\"tolerance\":" << harness::kColourTolerance;
    if (args.size() == 6) {
        const harness::Size size{whole(args[4]), whole(args[5])};
        std::cout << ",\"probes\":[";
        const char* comma = "";
        for (const harness::Probe& probe : harness::frameProbes(want)) {
            std::cout << comma << "{\"name\":" << jsonString(probe.name) << ",\"scene\":[" << probe.at.x << ','
                      << probe.at.y << "],\"at\":" << point(harness::pixelAt(probe.at, size))
                      << ",\"expected\":" << rgb(probe.expected) << '}';
            comma = ",";
        }
        std::cout << ']';
    }
    std::cout << "}\n";
}

void alpha(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        throw std::invalid_argument("alpha ROW WINDOW_HEIGHT");
    }
    std::printf("%.17g\n", harness::alphaAtRow(whole(args[0]), whole(args[1])));
}

void probes(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        throw std::invalid_argument("probes WIDTH HEIGHT");
    }
    const harness::Size size{whole(args[0]), whole(args[1])};
    std::cout << "{\"side\":" << harness::sceneSide(size)
              << ",\"leftTriangleBox\":" << rect(harness::pixelsIn(harness::kLeftTriangleBox, size))
              << ",\"rightTriangleBox\":" << rect(harness::pixelsIn(harness::kRightTriangleBox, size))
              << ",\"overlapBox\":" << rect(harness::pixelsIn(harness::kOverlapBox, size))
              << ",\"overlap\":" << point(harness::pixelAt(harness::kOverlapPoint, size))
              << ",\"leftOnly\":" << point(harness::pixelAt(harness::kLeftOnlyPoint, size))
              << ",\"rightOnly\":" << point(harness::pixelAt(harness::kRightOnlyPoint, size))
              << ",\"background\":" << point(harness::pixelAt(harness::kBackgroundPoint, size))
              << ",\"leftMarkerBox\":" << rect(harness::pixelsIn(harness::kLeftMarkerBox, size))
              << ",\"rightMarkerBox\":" << rect(harness::pixelsIn(harness::kRightMarkerBox, size))
              << ",\"leftReadoutBox\":" << rect(harness::pixelsIn(harness::kLeftReadoutBox, size))
              << ",\"rightReadoutBox\":" << rect(harness::pixelsIn(harness::kRightReadoutBox, size)) << "}\n";
}

// The pixels whose centres lie inside a scene rectangle, and the scene
// square's side, in a window of that size.
void sceneRect(const std::vector<std::string>& args)
{
    if (args.size() != 6) {
        throw std::invalid_argument("rect WIDTH HEIGHT LEFT BOTTOM RIGHT TOP");
    }
    const harness::Size size{whole(args[0]), whole(args[1])};
    const harness::SceneRect scene{number(args[2]), number(args[3]), number(args[4]), number(args[5])};
    std::cout << "{\"pixels\":" << rect(harness::pixelsIn(scene, size)) << ",\"side\":" << harness::sceneSide(size)
              << "}\n";
}

void texts(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        throw std::invalid_argument("texts");
    }
    std::cout << "{\"title\":" << jsonString(harness::kTintpairTitle) << ",\"help\":" << jsonString(harness::kHelp)
              << ",\"helpMark\":" << jsonString(harness::kHelpMark) << ",\"echoes\":[";
    const char* comma = "";
    for (const harness::ModelPair& pair : harness::kModelPairs) {
        std::cout << comma << jsonString(harness::echoOf(pair));
        comma = ",";
    }
    std::cout << "]}\n";
}

// Every pair, in key order: its key, its factors' names and its echo.
void pairs(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        throw std::invalid_argument("pairs");
    }
    std::cout << "{\"pairs\":[";
    const char* comma = "";
    for (const harness::ModelPair& pair : harness::kModelPairs) {
        std::cout << comma << "{\"key\":" << jsonString(std::string(1, pair.key))
                  << ",\"source\":" << jsonString(harness::factorName(pair.source))
                  << ",\"destination\":" << jsonString(harness::factorName(pair.destination))
                  << ",\"echo\":" << jsonString(harness::echoOf(pair)) << '}';
        comma = ",";
    }
    std::cout << "]}\n";
}

std::string sceneState(const harness::SceneState& s)
{
    std::ostringstream out;
    out.precision(17);
    out << "{\"pairKey\":" << jsonString(std::string(1, s.pairKey)) << ",\"leftFirst\":" << boolean(s.leftFirst)
        << ",\"leftAlpha\":" << s.leftAlpha << ",\"rightAlpha\":" << s.rightAlpha << '}';
    return out.str();
}

// The window tests' cases, each with the state it leaves.
void cases(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        throw std::invalid_argument("cases");
    }
    std::cout << "{\"start\":[" << harness::kStartSize.width << ',' << harness::kStartSize.height
              << "],\"leftColumn\":" << harness::kLeftColumn << ",\"rightColumn\":" << harness::kRightColumn
              << ",\"blend\":[";
    const char* comma = "";
    for (const harness::BlendCase& c : harness::blendCases()) {
        std::cout << comma << "{\"name\":" << jsonString(c.name) << ",\"keys\":" << jsonString(c.keys)
                  << ",\"leftRow\":" << row(c.leftRow) << ",\"rightRow\":" << row(c.rightRow)
                  << ",\"state\":" << sceneState(c.state()) << '}';
        comma = ",";
    }
    std::cout << "],\"drag\":[";
    comma = "";
    for (const harness::DragCase& c : harness::dragCases()) {
        std::cout << comma << "{\"name\":" << jsonString(c.name) << ",\"size\":[" << c.window.width << ','
                  << c.window.height << "],\"pressX\":" << c.pressX << ",\"to\":" << point(c.to)
                  << ",\"state\":" << sceneState(c.state()) << '}';
        comma = ",";
    }
    std::cout << "],\"readout\":[";
    comma = "";
    for (const harness::ReadoutCase& c : harness::readoutCases()) {
        std::cout << comma << "{\"name\":" << jsonString(c.name) << ",\"leftRow\":" << c.leftRow
                  << ",\"rightRow\":" << c.rightRow << ",\"leftText\":" << jsonString(c.leftText())
                  << ",\"rightText\":" << jsonString(c.rightText()) << '}';
        comma = ",";
    }
    std::cout << "],\"sizes\":[";
    comma = "";
    for (const harness::Size& size : harness::layoutSizes()) {
        std::cout << comma << '[' << size.width << ',' << size.height << ']';
        comma = ",";
    }
    std::cout << "]}\n";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    if (words[0] == "--help" || words[0] == "-h") {
        std::cout << kUsage;
        return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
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
        } else if (words[0] == "pairs") {
            pairs(args);
        } else if (words[0] == "cases") {
            cases(args);
        } else {
            throw std::invalid_argument("unknown command " + words[0] + "\n" + kUsage);
        }
    } catch (const std::exception& e) {
        std::cerr << "tintpair_blend_model_cli: " << e.what() << '\n';
        return kExitUsage;
    }
    return EXIT_SUCCESS;
}
