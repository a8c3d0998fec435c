// What the page shows beside the picture after each frame, as one JSON
// record of named fields, what a probed pixel should hold, and the menus'
// factors and equations: all worked out from the program's own state by
// the lesson.
//
// The record:
//   preset           the key of the preset whose factors are in force, "" for none
//   call             the blend call in force, "glBlendFunc (GL_SRC_ALPHA, GL_ONE)"
//   leftFirst, first whether the left triangle is drawn first; that one's name
//   leftAlpha, rightAlpha, leftAlphaText, rightAlphaText
//                    the alphas, and as the readouts show them
//   sides            left and right: each triangle's name and, to start a
//                    sentence, title ("left (yellow)", "Left (yellow)"), as
//                    every text of the page names it
//   blend            sourceRgb, destinationRgb, sourceAlpha, destinationAlpha and
//                    equation (GL enums), constant ("#rrggbb"), constantAlpha
//   colours          left, right and background, "#rrggbb"
//   windowAlpha      whether the window stores alpha
//   picture          the picture in words; overlap, its last sentence
//   rows             the equation for the overlap and for each triangle alone
//   calls            the GL calls that give the picture

#include <array>
#include <cstdio>

#include "core/blend_pairs.h"
#include "core/viewer_state.h"
#include "json/json_writer.h"
#include "lesson/equation_text.h"
#include "lesson/factors.h"
#include "lesson/gl_calls.h"
#include "lesson/picture.h"
#include "lesson/side_names.h"
#include "lesson/text.h"

namespace {

namespace lesson = tintpair::lesson;
using tintpair::viewerState;
using tintpair::json::Writer;

constexpr std::size_t kRecordSize = 8192;
constexpr std::size_t kTextSize = 1024;

// A text of the record, written apart first.
struct TextBuffer {
    std::array<char, kTextSize> data{};
    lesson::Text text{data.data(), data.size()};
};

std::array<char, kRecordSize> record{};
// The probe's, apart: the page reads both after one frame.
std::array<char, kTextSize> probeRecord{};

// "#ffff00"
void writeHex(Writer& out, const char* name, const tintpair::Colour& colour)
{
    constexpr const char* kDigits = "0123456789abcdef";
    std::array<char, 8> hex{'#'};
    std::size_t at = 1;
    for (const float channel : {colour.red, colour.green, colour.blue}) {
        const int byte = lesson::storedByte(lesson::toMilli(channel));
        hex.at(at++) = kDigits[byte >> 4];
        hex.at(at++) = kDigits[byte & 15];
    }
    out.field(name, hex.data());
}

// As the readouts show an alpha: "0.50".
std::array<char, 8> alphaText(float alpha)
{
    std::array<char, 8> text{};
    static_cast<void>(std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(alpha)));
    return text;
}

// "red 0.25, green 0.75, blue 0.50": the overlap's result to two decimals.
void writeOverlapWords(lesson::Text& out)
{
    const lesson::Rgba& result = lesson::pixelStory(viewerState, lesson::Region::Overlap).passes[1].step.result;
    constexpr std::array<const char*, 4> kNames = {"red ", ", green ", ", blue ", ", alpha "};
    out.add("The overlap shows ");
    for (std::size_t c = 0; c < (viewerState.windowAlpha ? 4U : 3U); ++c) {
        const int hundredths = (result.at(c) + 5) / 10;
        const std::array<char, 2> tens{static_cast<char>('0' + hundredths / 10 % 10), '\0'};
        const std::array<char, 2> ones{static_cast<char>('0' + hundredths % 10), '\0'};
        out.add(kNames.at(c)).integer(hundredths / 100).add(".").add(tens.data()).add(ones.data());
    }
    out.add(".");
}

// "Blend pair 1 - glBlendFunc (...). The left (yellow) triangle is drawn
// first, then the right (cyan) one. Left (yellow) alpha 0.50, right (cyan)
// alpha 0.50. The overlap shows ..."
void writePicture(lesson::Text& out, const char* preset, const char* call, const char* overlap)
{
    const bool leftFirst = viewerState.leftFirst;
    out.add("Blend pair ").add(preset).add(*preset != '\0' ? " - " : "").add(call);
    if (viewerState.blend.equation != GL_FUNC_ADD) {
        out.add(", glBlendEquation (").add(lesson::equationName(viewerState.blend.equation)).add(")");
    }
    out.add(". The ").add(lesson::sideName(viewerState, leftFirst)).add(" triangle is drawn first, then the ");
    out.add(lesson::sideName(viewerState, !leftFirst)).add(" one. ").add(lesson::sideTitle(viewerState, true));
    out.add(" alpha ").add(alphaText(viewerState.leftAlpha).data()).add(", ").add(lesson::sideName(viewerState, false));
    out.add(" alpha ").add(alphaText(viewerState.rightAlpha).data()).add(". ").add(overlap);
}

void writeSides(Writer& out)
{
    out.key("sides").beginObject();
    for (const bool left : {true, false}) {
        out.key(left ? "left" : "right").beginObject();
        out.field("name", lesson::sideName(viewerState, left)).field("title", lesson::sideTitle(viewerState, left));
        out.endObject();
    }
    out.endObject();
}

void writeBlend(Writer& out)
{
    const tintpair::BlendState& blend = viewerState.blend;
    out.key("blend").beginObject();
    out.field("sourceRgb", static_cast<int>(blend.sourceRgb))
        .field("destinationRgb", static_cast<int>(blend.destinationRgb));
    out.field("sourceAlpha", static_cast<int>(blend.sourceAlpha));
    out.field("destinationAlpha", static_cast<int>(blend.destinationAlpha));
    out.field("equation", static_cast<int>(blend.equation));
    writeHex(out, "constant", {blend.constantRed, blend.constantGreen, blend.constantBlue});
    out.field("constantAlpha", static_cast<double>(blend.constantAlpha)).endObject();
}

void writeRows(Writer& out)
{
    out.key("rows").beginArray();
    for (const lesson::Region region :
         {lesson::Region::Overlap, lesson::Region::LeftAlone, lesson::Region::RightAlone}) {
        TextBuffer row;
        lesson::writePass(row.text, viewerState, lesson::pixelStory(viewerState, region));
        out.string(row.text.text());
    }
    out.endArray();
}

}  // namespace

extern "C" const char* tintpairPageState()
{
    const tintpair::BlendPair* preset = lesson::presetInForce(viewerState.blend);
    const std::array<char, 2> key{preset != nullptr ? static_cast<char>(preset->key) : '\0', '\0'};
    TextBuffer call;
    lesson::writeBlendCall(call.text, viewerState.blend);
    TextBuffer overlap;
    writeOverlapWords(overlap.text);
    TextBuffer picture;
    writePicture(picture.text, key.data(), call.text.text(), overlap.text.text());
    TextBuffer calls;
    lesson::writeGlCalls(calls.text, viewerState);

    tintpair::json::Buffer buffer{record.data(), record.size()};
    Writer out(buffer);
    out.beginObject().field("preset", key.data()).field("call", call.text.text());
    out.field("leftFirst", viewerState.leftFirst).field("first", lesson::sideName(viewerState, viewerState.leftFirst));
    out.field("leftAlpha", static_cast<double>(viewerState.leftAlpha));
    out.field("rightAlpha", static_cast<double>(viewerState.rightAlpha));
    out.field("leftAlphaText", alphaText(viewerState.leftAlpha).data());
    out.field("rightAlphaText", alphaText(viewerState.rightAlpha).data());
    writeSides(out);
    writeBlend(out);
    out.key("colours").beginObject();
    writeHex(out, "left", viewerState.colours.left);
    writeHex(out, "right", viewerState.colours.right);
    writeHex(out, "background", viewerState.colours.background);
    out.endObject().field("windowAlpha", viewerState.windowAlpha);
    out.field("picture", picture.text.text()).field("overlap", overlap.text.text());
    writeRows(out);
    out.field("calls", calls.text.text()).endObject();
    return record.data();
}

namespace {

constexpr std::array<const char*, 7> kRegionNames = {
    "the background",   "the left triangle alone",     "the right triangle alone",
    "the overlap",      "the \u201cFirst\u201d label", "the left readout",
    "the right readout"};

void writeBytes(Writer& out, const char* name, const std::array<int, 4>& bytes)
{
    out.key(name).beginArray();
    for (const int byte : bytes) {
        out.integer(byte);
    }
    out.endArray();
}

}  // namespace

// Window pixel (x, y), from the top left: what the lesson predicts it holds.
//   where       its region in words
//   label       whether it is in a label's box: a stroke holds predicted, the rest background
//   predicted   red, green, blue and alpha, bytes (alpha 255 without an alpha channel)
//   background  the same for the background
// The rows give the equation of the overlap and of each triangle alone.
extern "C" const char* tintpairProbe(int x, int y)
{
    const lesson::Region region = lesson::regionAt(viewerState, lesson::pixelCentre(viewerState, x, y));
    const lesson::PixelStory story = lesson::pixelStory(viewerState, region);
    tintpair::json::Buffer buffer{probeRecord.data(), probeRecord.size()};
    Writer out(buffer);
    out.beginObject().field("where", kRegionNames.at(static_cast<std::size_t>(region)));
    out.field("label", region >= lesson::Region::FirstMarker);
    writeBytes(out, "predicted", story.stored);
    writeBytes(out, "background", story.background);
    out.endObject();
    return probeRecord.data();
}

// The factors and equations the workbench's menus offer, as the lesson has
// them: {"factors":[{"value":770,"name":"GL_SRC_ALPHA","madeOf":"As",
// "destination":true},...],"equations":[{"value":32774,"name":"GL_FUNC_ADD",
// "minmax":false},...]}.
extern "C" const char* tintpairTables()
{
    tintpair::json::Buffer buffer{record.data(), record.size()};
    Writer out(buffer);
    out.beginObject().key("factors").beginArray();
    for (const lesson::Factor& factor : lesson::kFactors) {
        out.beginObject().field("value", static_cast<int>(factor.value)).field("name", factor.name);
        out.field("madeOf", factor.madeOf).field("destination", factor.asDestination).endObject();
    }
    out.endArray().key("equations").beginArray();
    for (const lesson::Equation& equation : lesson::kEquations) {
        out.beginObject().field("value", static_cast<int>(equation.value)).field("name", equation.name);
        out.field("minmax", equation.needsMinmax).endObject();
    }
    out.endArray().endObject();
    return record.data();
}
