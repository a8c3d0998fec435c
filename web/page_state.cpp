// What the page shows beside the picture after each frame, as one JSON
// record of named fields, and what a probed pixel should hold: all worked
// out from the program's own state by the lesson.
//
// The record:
//   preset           the key of the preset whose factors are in force, "" for none
//   call             the blend call in force, "glBlendFunc (GL_SRC_ALPHA, GL_ONE)"
//   leftFirst, first whether the left triangle is drawn first; that one's name
//   leftAlpha, rightAlpha, leftAlphaText, rightAlphaText
//                    the alphas, and as the readouts show them
//   blend            sourceRgb, destinationRgb, sourceAlpha, destinationAlpha and
//                    equation (GL enums), constant ("#rrggbb"), constantAlpha
//   colours          left, right and background, "#rrggbb"
//   windowAlpha      whether the window stores alpha
//   picture          the picture in words; overlap, its last sentence
//   rows             the equation for the overlap and for each triangle alone
//   calls            the GL calls that give the picture

#include <array>
#include <cstdio>
#include <cstring>

#include "core/blend_pairs.h"
#include "core/viewer_state.h"
#include "json/json_writer.h"
#include "lesson/equation_text.h"
#include "lesson/factors.h"
#include "lesson/gl_calls.h"
#include "lesson/picture.h"
#include "lesson/text.h"

namespace {

namespace lesson = tintpair::lesson;
using tintpair::viewerState;

constexpr std::size_t kRecordSize = 8192;
constexpr std::size_t kTextSize = 1024;
constexpr int kHundredth = 10;  // thousandths in a hundredth

using TextBuffer = std::array<char, kTextSize>;

std::array<char, kRecordSize> record{};
// The probe's, apart: the page reads both after one frame.
std::array<char, kTextSize * 2> probeRecord{};

// "#ffff00"
void writeHex(tintpair::json::Writer& out, const char* name, const tintpair::Colour& colour)
{
    std::array<char, 8> hex{};
    const auto byte = [](float value) { return lesson::storedByte(lesson::toMilli(value)); };
    static_cast<void>(std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", byte(colour.red), byte(colour.green),
                                    byte(colour.blue)));
    out.field(name, hex.data());
}

// As the readouts show an alpha.
void writeAlphaText(tintpair::json::Writer& out, const char* name, float alpha)
{
    std::array<char, 8> text{};
    static_cast<void>(std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(alpha)));
    out.field(name, text.data());
}

// Two decimals of a value in thousandths, as the overlap's words give it.
void writeHundredths(lesson::Text& out, lesson::Milli value)
{
    const int hundredths = (value + kHundredth / 2) / kHundredth;
    std::array<char, 8> text{};
    static_cast<void>(std::snprintf(text.data(), text.size(), "%d.%02d", hundredths / 100, hundredths % 100));
    out.add(text.data());
}

void writeOverlapWords(lesson::Text& out)
{
    const lesson::PixelStory story = lesson::pixelStory(viewerState, lesson::Region::Overlap);
    const lesson::Rgba& result = story.passes.at(1).step.result;
    out.add("The overlap shows red ");
    writeHundredths(out, result[0]);
    out.add(", green ");
    writeHundredths(out, result[1]);
    out.add(", blue ");
    writeHundredths(out, result[2]);
    if (viewerState.windowAlpha) {
        out.add(", alpha ");
        writeHundredths(out, result[lesson::kAlpha]);
    }
    out.add(".");
}

void writeCall(lesson::Text& out)
{
    const tintpair::BlendPair* preset = lesson::presetInForce(viewerState.blend);
    if (preset != nullptr) {
        // The echo, "1 - glBlendFunc (...)\n", without its key and its newline.
        const char* call = preset->echo;
        if (call[0] == static_cast<char>(preset->key) && std::strncmp(call + 1, " - ", 3) == 0) {
            call += 4;
        }
        std::array<char, 96> text{};
        static_cast<void>(
            std::snprintf(text.data(), text.size(), "%.*s", static_cast<int>(std::strcspn(call, "\n")), call));
        out.add(text.data());
    } else {
        lesson::writeBlendCall(out, viewerState.blend);
    }
}

// "Left (yellow)": the side's name with a capital.
void writeCapitalised(lesson::Text& out, const char* name)
{
    const std::array<char, 2> first{static_cast<char>(name[0] - 'a' + 'A'), '\0'};
    out.add(first.data()).add(name + 1);
}

void writePicture(lesson::Text& out, const char* call, const char* overlap)
{
    const tintpair::BlendPair* preset = lesson::presetInForce(viewerState.blend);
    const bool leftFirst = viewerState.leftFirst;
    std::array<char, 16> alphas{};
    out.add("Blend pair ");
    if (preset != nullptr) {
        const std::array<char, 2> key{static_cast<char>(preset->key), '\0'};
        out.add(key.data()).add(" - ");
    }
    out.add(call);
    if (viewerState.blend.equation != GL_FUNC_ADD) {
        out.add(", glBlendEquation (").add(lesson::equationName(viewerState.blend.equation)).add(")");
    }
    out.add(". The ").add(lesson::sideName(viewerState, leftFirst)).add(" triangle is drawn first, then the ");
    out.add(lesson::sideName(viewerState, !leftFirst)).add(" one. ");
    writeCapitalised(out, lesson::sideName(viewerState, true));
    static_cast<void>(
        std::snprintf(alphas.data(), alphas.size(), " alpha %.2f, ", static_cast<double>(viewerState.leftAlpha)));
    out.add(alphas.data()).add(lesson::sideName(viewerState, false));
    static_cast<void>(
        std::snprintf(alphas.data(), alphas.size(), " alpha %.2f. ", static_cast<double>(viewerState.rightAlpha)));
    out.add(alphas.data()).add(overlap);
}

void writeBlend(tintpair::json::Writer& out)
{
    const tintpair::BlendState& blend = viewerState.blend;
    out.key("blend").beginObject();
    out.field("sourceRgb", static_cast<long long>(blend.sourceRgb));
    out.field("destinationRgb", static_cast<long long>(blend.destinationRgb));
    out.field("sourceAlpha", static_cast<long long>(blend.sourceAlpha));
    out.field("destinationAlpha", static_cast<long long>(blend.destinationAlpha));
    out.field("equation", static_cast<long long>(blend.equation));
    writeHex(out, "constant", {blend.constantRed, blend.constantGreen, blend.constantBlue});
    out.field("constantAlpha", static_cast<double>(blend.constantAlpha));
    out.endObject();
}

void writeRows(tintpair::json::Writer& out)
{
    out.key("rows").beginArray();
    for (const lesson::Region region :
         {lesson::Region::Overlap, lesson::Region::LeftAlone, lesson::Region::RightAlone}) {
        TextBuffer row{};
        lesson::Text text(row.data(), row.size());
        lesson::writePass(text, viewerState, lesson::pixelStory(viewerState, region));
        out.string(text.text());
    }
    out.endArray();
}

}  // namespace

extern "C" const char* tintpairPageState()
{
    tintpair::json::Buffer buffer{record.data(), record.size()};
    tintpair::json::Writer out(buffer);
    const tintpair::BlendPair* preset = lesson::presetInForce(viewerState.blend);
    const std::array<char, 2> key{preset != nullptr ? static_cast<char>(preset->key) : '\0', '\0'};
    TextBuffer call{};
    lesson::Text callText(call.data(), call.size());
    writeCall(callText);

    out.beginObject();
    out.field("preset", key.data()).field("call", call.data());
    out.field("leftFirst", viewerState.leftFirst).field("first", lesson::sideName(viewerState, viewerState.leftFirst));
    out.field("leftAlpha", static_cast<double>(viewerState.leftAlpha));
    out.field("rightAlpha", static_cast<double>(viewerState.rightAlpha));
    writeAlphaText(out, "leftAlphaText", viewerState.leftAlpha);
    writeAlphaText(out, "rightAlphaText", viewerState.rightAlpha);
    writeBlend(out);
    out.key("colours").beginObject();
    writeHex(out, "left", viewerState.colours.left);
    writeHex(out, "right", viewerState.colours.right);
    writeHex(out, "background", viewerState.colours.background);
    out.endObject();
    out.field("windowAlpha", viewerState.windowAlpha);

    TextBuffer overlap{};
    lesson::Text overlapText(overlap.data(), overlap.size());
    writeOverlapWords(overlapText);
    TextBuffer picture{};
    lesson::Text pictureText(picture.data(), picture.size());
    writePicture(pictureText, call.data(), overlap.data());
    out.field("picture", picture.data()).field("overlap", overlap.data());
    writeRows(out);
    TextBuffer calls{};
    lesson::Text callsText(calls.data(), calls.size());
    lesson::writeGlCalls(callsText, viewerState);
    out.field("calls", calls.data());
    out.endObject();
    return record.data();
}

namespace {

struct RegionName {
    lesson::Region region;
    const char* id;
    const char* where;
};

constexpr std::array<RegionName, 7> kRegionNames = {{
    {lesson::Region::Background, "background", "the background"},
    {lesson::Region::LeftAlone, "left", "the left triangle alone"},
    {lesson::Region::RightAlone, "right", "the right triangle alone"},
    {lesson::Region::Overlap, "overlap", "the overlap"},
    {lesson::Region::FirstMarker, "marker", "the \u201cFirst\u201d label"},
    {lesson::Region::LeftReadout, "leftReadout", "the left readout"},
    {lesson::Region::RightReadout, "rightReadout", "the right readout"},
}};

void writeBytes(tintpair::json::Writer& out, const char* name, const std::array<int, 4>& bytes)
{
    out.key(name).beginArray();
    for (const int byte : bytes) {
        out.integer(byte);
    }
    out.endArray();
}

}  // namespace

// Window pixel (x, y), from the top left: its region, what the lesson
// predicts it holds (with the equation of its last pass), and for a label,
// where its strokes leave the background.
//   region      background, left, right, overlap, marker, leftReadout or rightReadout
//   where       the region in words
//   label       whether it is a label's box: a stroke holds predicted, the rest background
//   predicted   red, green, blue and alpha, bytes (alpha 255 without an alpha channel)
//   background  the same for the background
//   row         the equation of the last pass, as the rows have it; "" for the background
extern "C" const char* tintpairProbe(int x, int y)
{
    const lesson::Region region = lesson::regionAt(viewerState, lesson::pixelCentre(viewerState, x, y));
    const lesson::PixelStory story = lesson::pixelStory(viewerState, region);
    const RegionName* name = kRegionNames.data();
    for (const RegionName& candidate : kRegionNames) {
        if (candidate.region == region) {
            name = &candidate;
        }
    }
    TextBuffer row{};
    lesson::Text rowText(row.data(), row.size());
    lesson::writePass(rowText, viewerState, story);

    tintpair::json::Buffer buffer{probeRecord.data(), probeRecord.size()};
    tintpair::json::Writer out(buffer);
    out.beginObject().field("region", name->id).field("where", name->where);
    out.field("label", region == lesson::Region::FirstMarker || region == lesson::Region::LeftReadout ||
                           region == lesson::Region::RightReadout);
    writeBytes(out, "predicted", story.stored);
    writeBytes(out, "background", story.background);
    out.field("row", row.data()).endObject();
    return probeRecord.data();
}
