// The blending model, probe places and program texts of the window tests, as
// JSON on stdout, so the browser tests hold the page to the same model. Its
// commands are in kUsage (model_cli.h says how states reads its lines).

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/cases.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/model_cli.h"
#include "harness/probes.h"
#include "harness/program_text.h"
#include "harness/scene.h"
#include "json/json_writer.h"

namespace harness::cli {

// Turns a command word and its arguments into one JSON text on standard output, with the values
// worked out by the harness's model functions. main drops the command word and hands the rest to
// the function for that command, which checks the argument count before it touches an argument.
// Texts become numbers through two strict parsers, and small write helpers keep the array layouts
// the same across commands. A bad argument travels as an exception up to main, which prints its
// message on standard error and ends with the usage status.
double number(const std::string& text)
{
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return value;
}

// stoi stops at the first character it can't use, so the count of characters used must equal the
// length: "12.5" uses 2 of 4 and is refused, not cut to 12. Text with no leading number, or one
// too big for int, makes stoi itself throw.
int whole(const std::string& text)
{
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a whole number: " + text);
    }
    return value;
}

void writeRgb(tintpair::json::Writer& out, Rgb c)
{
    out.beginArray().integer(c.r).integer(c.g).integer(c.b).endArray();
}

// The channels go through number(), not integer() as in writeRgb, so fractions survive; alpha
// comes last.
void writeRgba(tintpair::json::Writer& out, const Rgba& c)
{
    out.beginArray().number(c.r).number(c.g).number(c.b).number(c.a).endArray();
}

}  // namespace harness::cli

namespace {

using harness::cli::Args;
using harness::cli::number;
using harness::cli::whole;
using harness::cli::writeRgb;
using tintpair::json::Writer;

// Differs from EXIT_FAILURE, which main returns only when the help text can't be written out.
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
    "  factors\n"
    "  states < LINES\n"
    "  --help\n";

void writePoint(Writer& out, harness::PixelPoint p)
{
    out.beginArray().integer(p.x).integer(p.y).endArray();
}

// The order is left, top, right, bottom in window pixels. The rect command takes its scene
// rectangle as left, bottom, right, top, so the two lists don't line up.
void writeRect(Writer& out, harness::PixelRect r)
{
    out.beginArray().integer(r.left).integer(r.top).integer(r.right).integer(r.bottom).endArray();
}

// Writes to the same C stream the Writers are given, not to std::cout, and is called once the
// outermost object is closed.
void endLine()
{
    static_cast<void>(std::fputs("\n", stdout));
}

// With a window size, also each probe: its name, its scene point, its pixel
// and the colour expected there, in the order the window tests probe them.
void frame(const Args& args)
{
    // The count is tested first, so args[0] and args[1] exist when they are read. The key must be
    // a single character because only args[0][0] is used below.
    if ((args.size() != 4 && args.size() != 6) || args[0].size() != 1 || (args[1] != "left" && args[1] != "right")) {
        throw std::invalid_argument("frame KEY left|right LEFT_ALPHA RIGHT_ALPHA [WIDTH HEIGHT]");
    }
    harness::SceneState state;
    state.pairKey = args[0][0];
    // Anything but "left" means right here, which holds because the check above let only those two
    // words through.
    state.leftFirst = args[1] == "left";
    state.leftAlpha = number(args[2]);
    state.rightAlpha = number(args[3]);
    const harness::ExpectedFrame want = harness::expectedFrame(state);
    Writer out(stdout);
    out.beginObject();
    // std::pair turns names of different lengths into the same const char* type, which the braced
    // list needs to be looped over. The list's order is the order of the JSON keys.
    for (const auto& [name, colour] : {std::pair{"overlap", want.overlap}, std::pair{"leftOnly", want.leftOnly},
                                       std::pair{"rightOnly", want.rightOnly}, std::pair{"background", want.background},
                                       std::pair{"marker", want.marker}}) {
        out.key(name);
        writeRgb(out, colour);
    }
    out.field("tolerance", harness::kColourTolerance);
    // The object is still open, so the probes become one more member of it; with four arguments
    // that key is absent.
    if (args.size() == 6) {
        const harness::Size size{whole(args[4]), whole(args[5])};
        out.key("probes").beginArray();
        // The probes are built from the same frame written above, so their expected colours agree
        // with it. Only the "at" pixel depends on the window size.
        for (const harness::Probe& probe : harness::frameProbes(want)) {
            out.beginObject().field("name", probe.name).key("scene").beginArray();
            out.number(probe.at.x).number(probe.at.y).endArray().key("at");
            writePoint(out, harness::pixelAt(probe.at, size));
            out.key("expected");
            writeRgb(out, probe.expected);
            out.endObject();
        }
        out.endArray();
    }
    out.endObject();
    endLine();
}

void alpha(const Args& args)
{
    if (args.size() != 2) {
        throw std::invalid_argument("alpha ROW WINDOW_HEIGHT");
    }
    // 17 significant digits are enough to read back exactly the same double. A lone number needs
    // no Writer.
    std::printf("%.17g\n", harness::alphaAtRow(whole(args[0]), whole(args[1])));
}

void probes(const Args& args)
{
    if (args.size() != 2) {
        throw std::invalid_argument("probes WIDTH HEIGHT");
    }
    const harness::Size size{whole(args[0]), whole(args[1])};
    Writer out(stdout);
    out.beginObject().field("side", harness::sceneSide(size));
    for (const auto& [name, box] :
         {std::pair{"leftTriangleBox", harness::kLeftTriangleBox},
          std::pair{"rightTriangleBox", harness::kRightTriangleBox}, std::pair{"overlapBox", harness::kOverlapBox}}) {
        out.key(name);
        writeRect(out, harness::pixelsIn(box, size));
    }
    for (const auto& [name, point] :
         {std::pair{"overlap", harness::kOverlapPoint}, std::pair{"leftOnly", harness::kLeftOnlyPoint},
          std::pair{"rightOnly", harness::kRightOnlyPoint}, std::pair{"background", harness::kBackgroundPoint}}) {
        out.key(name);
        writePoint(out, harness::pixelAt(point, size));
    }
    for (const auto& [name, box] :
         {std::pair{"leftMarkerBox", harness::kLeftMarkerBox}, std::pair{"rightMarkerBox", harness::kRightMarkerBox},
          std::pair{"leftReadoutBox", harness::kLeftReadoutBox},
          std::pair{"rightReadoutBox", harness::kRightReadoutBox}}) {
        out.key(name);
        writeRect(out, harness::pixelsIn(box, size));
    }
    out.endObject();
    endLine();
}

// The pixels whose centres lie inside a scene rectangle, and the scene
// square's side, in a window of that size.
void sceneRect(const Args& args)
{
    if (args.size() != 6) {
        throw std::invalid_argument("rect WIDTH HEIGHT LEFT BOTTOM RIGHT TOP");
    }
    const harness::Size size{whole(args[0]), whole(args[1])};
    // The braces fill the rectangle in argument order, left, bottom, right, top. These may be
    // fractions, while the window size must be whole.
    const harness::SceneRect scene{number(args[2]), number(args[3]), number(args[4]), number(args[5])};
    Writer out(stdout);
    out.beginObject().key("pixels");
    writeRect(out, harness::pixelsIn(scene, size));
    out.field("side", harness::sceneSide(size)).endObject();
    endLine();
}

void texts(const Args& args)
{
    if (!args.empty()) {
        throw std::invalid_argument("texts");
    }
    Writer out(stdout);
    out.beginObject().field("title", harness::kTintpairTitle).field("help", harness::kHelp.c_str());
    out.field("helpMark", harness::kHelpMark.c_str()).key("echoes").beginArray();
    // The echoes carry no keys, so a reader matches them to pairs by position, in the order of
    // kModelPairs.
    for (const harness::ModelPair& pair : harness::kModelPairs) {
        out.string(harness::echoOf(pair).c_str());
    }
    out.endArray().endObject();
    endLine();
}

// Every pair, in key order: its key, its factors' names and its echo.
void pairs(const Args& args)
{
    if (!args.empty()) {
        throw std::invalid_argument("pairs");
    }
    Writer out(stdout);
    out.beginObject().key("pairs").beginArray();
    for (const harness::ModelPair& pair : harness::kModelPairs) {
        // A lone char isn't a C string, so the key gets a terminator to be written as
        // one-character text.
        const char key[] = {pair.key, '\0'};
        out.beginObject().field("key", key).field("source", harness::factorName(pair.source));
        out.field("destination", harness::factorName(pair.destination));
        out.field("echo", harness::echoOf(pair).c_str()).endObject();
    }
    out.endArray().endObject();
    endLine();
}

void writeState(Writer& out, const harness::SceneState& s)
{
    const char key[] = {s.pairKey, '\0'};
    out.beginObject().field("pairKey", key).field("leftFirst", s.leftFirst);
    out.field("leftAlpha", s.leftAlpha).field("rightAlpha", s.rightAlpha).endObject();
}

// An empty row means that side is not dragged and keeps its starting alpha. It is written as null,
// not 0, because 0 is a real row: the top one, where the alpha is 1.
void writeRow(Writer& out, const std::optional<int>& y)
{
    if (y) {
        out.integer(*y);
    } else {
        out.null();
    }
}

// The window tests' cases, each with the state it leaves.
void cases(const Args& args)
{
    if (!args.empty()) {
        throw std::invalid_argument("cases");
    }
    Writer out(stdout);
    // BlendCase::state() works out alphas from the start window's height, so the rows below are
    // only right in a window of this size.
    out.beginObject().key("start").beginArray().integer(harness::kStartSize.width);
    out.integer(harness::kStartSize.height).endArray();
    out.field("leftColumn", harness::kLeftColumn).field("rightColumn", harness::kRightColumn);
    out.key("blend").beginArray();
    for (const harness::BlendCase& c : harness::blendCases()) {
        // An empty "keys" text means nothing is typed, as for the start pair in its first order.
        out.beginObject().field("name", c.name.c_str()).field("keys", c.keys.c_str()).key("leftRow");
        writeRow(out, c.leftRow);
        out.key("rightRow");
        writeRow(out, c.rightRow);
        out.key("state");
        // The state is computed from the case, not stored in it: the "_alphas_80_30" cases have
        // rows 60 and 210, which give alphas 0.8 and 0.3.
        writeState(out, c.state());
        out.endObject();
    }
    out.endArray().key("drag").beginArray();
    for (const harness::DragCase& c : harness::dragCases()) {
        // Drag cases bring their own window size, since some use wide or tall windows.
        out.beginObject().field("name", c.name.c_str()).key("size").beginArray().integer(c.window.width);
        out.integer(c.window.height).endArray().field("pressX", c.pressX).key("to");
        // The target can lie outside the window, such as y = -10 or y = 340 at height 300, so
        // readers must accept negative and too large values.
        writePoint(out, c.to);
        out.key("state");
        writeState(out, c.state());
        out.endObject();
    }
    out.endArray().key("readout").beginArray();
    for (const harness::ReadoutCase& c : harness::readoutCases()) {
        out.beginObject().field("name", c.name.c_str()).field("leftRow", c.leftRow).field("rightRow", c.rightRow);
        // leftText() and rightText() return temporary strings that last until the end of the
        // statement, so the pointers stay valid during the calls. Rows 62 and 61, for example,
        // give 0.79 and 0.80.
        out.field("leftText", c.leftText().c_str()).field("rightText", c.rightText().c_str()).endObject();
    }
    out.endArray().key("sizes").beginArray();
    for (const harness::Size& size : harness::layoutSizes()) {
        out.beginArray().integer(size.width).integer(size.height).endArray();
    }
    out.endArray().endObject();
    endLine();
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
        // The flush forces the text out before the status is chosen, so a failed write is reported
        // and not lost at exit.
        return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    // With the command word removed, args[0] is the command's own first argument.
    const Args args(words.begin() + 1, words.end());
    try {
        const std::string& command = words[0];
        if (command == "frame") {
            frame(args);
        } else if (command == "alpha") {
            alpha(args);
        } else if (command == "probes") {
            probes(args);
        } else if (command == "rect") {
            sceneRect(args);
        } else if (command == "texts") {
            texts(args);
        } else if (command == "pairs") {
            pairs(args);
        } else if (command == "cases") {
            cases(args);
        } else if (command == "factors") {
            harness::cli::factors(args);
        } else if (command == "states") {
            harness::cli::states(args);
        } else {
            // The whole usage text follows the unknown word, as no single command's form would
            // help.
            throw std::invalid_argument("unknown command " + command + "\n" + kUsage);
        }
    } catch (const std::exception& e) {
        // The count checks throw just the command's form, so a wrong call prints, for example,
        // "tintpair_blend_model_cli: alpha ROW WINDOW_HEIGHT". Errors thrown by stod and stoi end
        // here too, with the same status.
        std::cerr << "tintpair_blend_model_cli: " << e.what() << '\n';
        return kExitUsage;
    }
    return EXIT_SUCCESS;
}
