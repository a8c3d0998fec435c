// The model tool's commands for the page's workbench: the factors and
// equations, and the frames of many states at once, read from standard
// input, so a browser test that sweeps hundreds of states asks once.

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/model_cli.h"

namespace harness::cli {

namespace {

Factor factorArg(const std::string& text)
{
    const std::optional<Factor> f = factorNamed(text);
    if (!f) {
        throw std::invalid_argument("not a blend factor: " + text);
    }
    return *f;
}

// "R,G,B" or "R,G,B,A".
Rgba channels(const std::string& text, bool withAlpha)
{
    // Split at commas, each piece read by number: "0.2,0.4,0.6" gives three values.
    std::istringstream in(text);
    std::string part;
    std::vector<double> values;
    while (std::getline(in, part, ',')) {
        values.push_back(number(part));
    }
    // The count must fit exactly: three values are refused where alpha is wanted, and four where
    // it is not. Without alpha in the text, the colour is opaque, 1.0.
    if (values.size() != (withAlpha ? 4U : 3U)) {
        throw std::invalid_argument("not " + std::string(withAlpha ? "R,G,B,A" : "R,G,B") + ": " + text);
    }
    return {values[0], values[1], values[2], withAlpha ? values[3] : 1.0};
}

Colour colourArg(const std::string& text)
{
    const Rgba c = channels(text, false);
    return {c.r, c.g, c.b};
}

// A state while its words are being read. The alpha factors stay apart because their defaults are
// the final src and dst, which may come later in the line.
struct ParsedState {
    SceneState state;
    std::optional<Factor> sourceAlpha;
    std::optional<Factor> destinationAlpha;
};

// Applies one word to the state or to the setting. A known name with a value its branch does not
// accept falls through to the last else and throws, as order=up does.
void apply(ParsedState& parsed, BlendSetting& setting, const std::string& name, const std::string& value)
{
    SceneState& s = parsed.state;
    if (name == "pair" && value.size() == 1 && isBlendKey(value[0])) {
        s.pairKey = value[0];
        // Replaces the whole setting, so a src, dst, eq or const earlier in the line is lost; put
        // pair before them. An earlier srca or dsta survives, being held in parsed.
        setting = settingOf(blendPairForKey(s.pairKey));
    } else if (name == "order" && (value == "left" || value == "right")) {
        s.leftFirst = value == "left";
    } else if (name == "la" || name == "ra") {
        (name == "la" ? s.leftAlpha : s.rightAlpha) = number(value);
    } else if (name == "src" || name == "dst") {
        (name == "src" ? setting.sourceRgb : setting.destinationRgb) = factorArg(value);
    } else if (name == "srca" || name == "dsta") {
        (name == "srca" ? parsed.sourceAlpha : parsed.destinationAlpha) = factorArg(value);
    } else if (name == "eq" && equationNamed(value)) {
        // Safe to dereference, since the branch is taken only when the name was found.
        setting.equation = *equationNamed(value);
    } else if (name == "const") {
        setting.constant = channels(value, true);
    } else if (name == "left" || name == "right" || name == "bg") {
        (name == "left" ? s.left : (name == "right" ? s.right : s.background)) = colourArg(value);
    } else if (name == "alpha" && (value == "0" || value == "1")) {
        s.windowAlpha = value == "1";
    } else {
        throw std::invalid_argument("not a state word: " + name + "=" + value);
    }
}

SceneState parseState(const std::string& line)
{
    ParsedState parsed;
    // The first model pair's setting stands until a word changes it, so an empty line still gives
    // a state.
    BlendSetting setting = settingOf(kModelPairs.front());
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        // The first equals sign divides the word: in la=0.5 it is at 2, which leaves "la" and
        // "0.5".
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            throw std::invalid_argument("not NAME=VALUE: " + word);
        }
        apply(parsed, setting, word.substr(0, equals), word.substr(equals + 1));
    }
    // Done after the last word, so the order of src and srca does not matter. With src, dst and
    // srca given, the source alpha takes srca and the destination alpha takes dst. The alpha
    // factors that came with the pair are always replaced.
    setting.sourceAlpha = parsed.sourceAlpha.value_or(setting.sourceRgb);
    setting.destinationAlpha = parsed.destinationAlpha.value_or(setting.destinationRgb);
    parsed.state.setting = setting;
    return parsed.state;
}

// A region's last blend: what it blends, the factors' values and the result.
void writePass(tintpair::json::Writer& out, const char* name, const Pass& pass)
{
    // These values are written as the model holds them, not turned into bytes as the region
    // colours in writeFrame are.
    out.key(name).beginObject();
    out.key("source");
    writeRgba(out, pass.source);
    out.key("destination");
    writeRgba(out, pass.destination);
    out.key("sourceFactor");
    writeRgba(out, pass.sourceFactor);
    out.key("destinationFactor");
    writeRgba(out, pass.destinationFactor);
    out.key("result");
    writeRgba(out, pass.result);
    out.endObject();
}

// Writes one state's object: whether it is refused, the region colours as bytes, the marker, and
// the three last blends.
void writeFrame(tintpair::json::Writer& out, const SceneState& state)
{
    const BlendSetting setting = state.blendSetting();
    const ExpectedColours c = expectedColours(state);
    // toByte's result is multiplied by 1.0 to enter the braces as a double.
    const auto bytes = [](const Rgba& v) {
        return Rgba{1.0 * toByte(v.r), 1.0 * toByte(v.g), 1.0 * toByte(v.b), 1.0 * toByte(v.a)};
    };
    out.beginObject();
    // One failed rule is enough to refuse. Both destination factors are checked, but mixing is
    // asked of the RGB factors alone. The colours are still written for a refused state.
    out.field("refused", !allowedAsDestination(setting.destinationRgb) ||
                             !allowedAsDestination(setting.destinationAlpha) ||
                             mixesConstants(setting.sourceRgb, setting.destinationRgb));
    out.key("overlap");
    writeRgba(out, bytes(c.overlapAlpha));
    out.key("leftOnly");
    writeRgba(out, bytes(c.leftOnlyAlpha));
    out.key("rightOnly");
    writeRgba(out, bytes(c.rightOnlyAlpha));
    out.key("background");
    writeRgba(out, bytes(c.backgroundAlpha));
    out.key("marker");
    writeRgb(out, toRgb(c.marker));
    const Passes passes = lastPasses(state);
    writePass(out, "overlapPass", passes.overlap);
    writePass(out, "leftPass", passes.left);
    writePass(out, "rightPass", passes.right);
    out.endObject();
}

}  // namespace

void factors(const Args& args)
{
    // The exception's text is the command's usage: it takes no arguments.
    if (!args.empty()) {
        throw std::invalid_argument("factors");
    }
    tintpair::json::Writer out(stdout);
    out.beginObject().key("factors").beginArray();
    for (const Factor f : kFactors) {
        out.beginObject().field("name", factorName(f)).field("destination", allowedAsDestination(f)).endObject();
    }
    out.endArray().key("equations").beginArray();
    for (const Equation e : kEquations) {
        out.string(equationName(e));
    }
    out.endArray().endObject();
    static_cast<void>(std::fputs("\n", stdout));
}

void states(const Args& args)
{
    if (!args.empty()) {
        throw std::invalid_argument("states < LINES");
    }
    // Every line is parsed before the writer starts, so a bad line throws with none of the array
    // written.
    std::vector<SceneState> all;
    for (std::string line; std::getline(std::cin, line);) {
        all.push_back(parseState(line));
    }
    tintpair::json::Writer out(stdout);
    out.beginArray();
    // One element for each line, in input order, so a reader can match frames to states by
    // position.
    for (const SceneState& state : all) {
        writeFrame(out, state);
    }
    out.endArray();
    static_cast<void>(std::fputs("\n", stdout));
}

}  // namespace harness::cli
