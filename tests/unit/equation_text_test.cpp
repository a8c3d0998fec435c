// The equation as the page writes it, read back as a learner would: every
// number yields the next by the arithmetic shown (three decimals, the sum
// rounded to three), the clamp where the sum leaves [0, 1], the bytes
// stored; and its numbers are the model's.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "lesson/equation_text.h"
#include "lesson/picture.h"
#include "lesson/text.h"
#include "lesson_support.h"

namespace lesson = tintpair::lesson;
using lesson_test::describe;

namespace {

// The model's inputs are exact, the row's rounded to what it shows: its
// source to half a thousandth, a stored destination to a byte, a factor
// made of both to a little more.
constexpr double kShownTolerance = 0.0006;
constexpr double kStoredTolerance = 1.0 / 255.0 + 0.0006;
// The bytes: the row rounds its inputs to what it shows, the model does
// not; a byte in one blend, two where the overlap's second carries the
// first's.
constexpr int kByteTolerance = 2;

std::string plain(std::string text)
{
    const std::array<std::pair<std::string, std::string>, 4> replacements = {
        {{"\u2212", "-"}, {"\u00a0", " "}, {"\u00d7", "x"}, {"\u2192", "->"}}};
    for (const auto& [from, to] : replacements) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// Reads a row's equation from left to right; ok is false from the first
// thing that is not what it should be.
struct Reader {
    const std::string& text;
    std::size_t at = 0;
    bool ok = true;

    bool take(const std::string& word)
    {
        if (text.compare(at, word.size(), word) != 0) {
            return false;
        }
        at += word.size();
        return true;
    }
    void expect(const std::string& word)
    {
        ok = ok && take(word);
    }
    // A number, in thousandths.
    int number()
    {
        char* end = nullptr;
        const double value = std::strtod(text.c_str() + at, &end);
        const auto used = static_cast<std::size_t>(end - (text.c_str() + at));
        ok = ok && used > 0;
        at += used;
        return static_cast<int>(std::lround(value * 1000.0));
    }
    // "(0.251, 0.753, 0.500)" or "0.250".
    std::vector<int> values()
    {
        if (!take("(")) {
            return {number()};
        }
        std::vector<int> out{number()};
        while (ok && take(", ")) {
            out.push_back(number());
        }
        expect(")");
        return out;
    }
    std::string name()
    {
        const std::size_t start = at;
        while (at < text.size() && (std::isupper(static_cast<unsigned char>(text[at])) != 0 || text[at] == '_')) {
            ++at;
        }
        ok = ok && at > start;
        return text.substr(start, at - start);
    }
};

int channel(const std::vector<int>& v, std::size_t c)
{
    return v.size() == 1 ? v[0] : v.at(c);
}

int roundedThousandths(long long millionths)
{
    return static_cast<int>(millionths < 0 ? -((-millionths + 500) / 1000) : (millionths + 500) / 1000);
}

struct Equation {
    bool minMax = false;
    std::vector<int> first, firstFactor, second, secondFactor, sum, clamped, stored;
    char op = '+';
};

// One equation, as the row shows it: "V x NAME (F) + V x NAME (F) = V[,
// clamped to V] -> B/255", or "min(V, V) = ... (GL_MIN takes no factors)";
// false if it is not in that form.
bool parse(const std::string& text, Equation& eq)
{
    Reader in{text};
    eq = {};
    eq.minMax = in.take("min(") || in.take("max(");
    if (eq.minMax) {
        eq.first = in.values();
        in.expect(", ");
        eq.second = in.values();
        in.expect(")");
    } else {
        eq.first = in.values();
        in.expect(" x ");
        in.name();
        in.expect(" ");
        eq.firstFactor = in.values();
        eq.op = in.take(" - ") ? '-' : (in.take(" + ") ? '+' : '?');
        eq.second = in.values();
        in.expect(" x ");
        in.name();
        in.expect(" ");
        eq.secondFactor = in.values();
    }
    in.expect(" = ");
    eq.sum = in.values();
    if (in.take(", clamped to ")) {
        eq.clamped = in.values();
    }
    in.expect(" -> ");
    eq.stored = in.values();
    in.expect("/255");
    if (eq.minMax) {
        in.expect(" (");
        in.name();
        in.expect(" takes no factors)");
    }
    return in.ok && eq.op != '?' && in.at == text.size();
}

// The arithmetic shown, channel by channel; the clamp shown where any
// channel's sum leaves [0, 1].
void expectArithmetic(const Equation& eq, bool isMin, std::size_t channels, const std::string& what)
{
    bool outside = false;
    for (std::size_t c = 0; c < channels; ++c) {
        int sum = 0;
        if (eq.minMax) {
            const int a = channel(eq.first, c);
            const int b = channel(eq.second, c);
            sum = isMin ? std::min(a, b) : std::max(a, b);
        } else {
            const long long a = static_cast<long long>(channel(eq.first, c)) * channel(eq.firstFactor, c);
            const long long b = static_cast<long long>(channel(eq.second, c)) * channel(eq.secondFactor, c);
            sum = roundedThousandths(eq.op == '+' ? a + b : a - b);
        }
        ASSERT_EQ(channel(eq.sum, c), sum) << what << ", channel " << c;
        const int clamped = std::clamp(sum, 0, 1000);
        outside = outside || clamped != sum;
        ASSERT_EQ(channel(eq.clamped.empty() ? eq.sum : eq.clamped, c), clamped) << what << ", channel " << c;
        ASSERT_EQ(channel(eq.stored, c), (clamped * 255 + 500) / 1000 * 1000) << what << ", channel " << c;
    }
    ASSERT_EQ(eq.clamped.empty(), !outside) << what << ": a clamp shown only where the sum leaves [0, 1]";
}

std::array<double, 4> asArray(const harness::Rgba& v)
{
    return {v.r, v.g, v.b, v.a};
}

// The row's inputs and factors against the model's pass, its bytes against
// the model's result.
void expectModel(const Equation& eq, const harness::Pass& pass, harness::Equation form, std::size_t first,
                 std::size_t channels, const std::string& what)
{
    const bool reverse = form == harness::Equation::ReverseSubtract;
    const auto source = asArray(pass.source);
    const auto destination = asArray(pass.destination);
    const auto sourceFactor = asArray(pass.sourceFactor);
    const auto destinationFactor = asArray(pass.destinationFactor);
    const auto result = asArray(pass.result);
    for (std::size_t i = 0; i < channels; ++i) {
        const std::size_t c = first + i;
        const auto& shownSource = reverse ? eq.second : eq.first;
        const auto& shownDestination = reverse ? eq.first : eq.second;
        EXPECT_NEAR(channel(shownSource, i) / 1000.0, source.at(c), kShownTolerance) << what << ": the source";
        EXPECT_NEAR(channel(shownDestination, i) / 1000.0, destination.at(c), kStoredTolerance)
            << what << ": the destination";
        if (!eq.minMax) {
            const auto& shownSourceFactor = reverse ? eq.secondFactor : eq.firstFactor;
            const auto& shownDestinationFactor = reverse ? eq.firstFactor : eq.secondFactor;
            EXPECT_NEAR(channel(shownSourceFactor, i) / 1000.0, sourceFactor.at(c), kStoredTolerance)
                << what << ": the source factor";
            EXPECT_NEAR(channel(shownDestinationFactor, i) / 1000.0, destinationFactor.at(c), kStoredTolerance)
                << what << ": the destination factor";
        }
        EXPECT_LE(std::abs(channel(eq.stored, i) / 1000 - harness::toByte(result.at(c))), kByteTolerance)
            << what << ": the bytes stored";
    }
}

std::string rowOf(const tintpair::ViewerState& state, lesson::Region region)
{
    std::array<char, 1024> buffer{};
    lesson::Text text(buffer.data(), buffer.size());
    lesson::writePass(text, state, lesson::pixelStory(state, region));
    return plain(text.text());
}

}  // namespace

TEST(EquationText, EveryNumberYieldsTheNextAndIsTheModels)
{
    for (const harness::SceneState& s : lesson_test::sweepStates()) {
        const tintpair::ViewerState state = lesson_test::viewerStateOf(s);
        const harness::Passes passes = harness::lastPasses(s);
        const harness::Equation form = s.blendSetting().equation;
        const struct {
            lesson::Region region;
            const harness::Pass& pass;
        } rows[] = {{lesson::Region::Overlap, passes.overlap},
                    {lesson::Region::LeftAlone, passes.left},
                    {lesson::Region::RightAlone, passes.right}};
        for (const auto& [region, pass] : rows) {
            const std::string row = rowOf(state, region);
            const std::string what = describe(s) + ": " + row;
            const std::size_t start = row.find(": ", row.find("with Ad = "));
            ASSERT_NE(start, std::string::npos) << what;
            const std::string equations = row.substr(start + 2);
            const std::size_t alphaAt = equations.find("; alpha: ");
            ASSERT_EQ(alphaAt != std::string::npos, s.windowAlpha) << what;
            Equation colour;
            ASSERT_TRUE(parse(equations.substr(0, alphaAt), colour)) << what;
            expectArithmetic(colour, form == harness::Equation::Min, 3, what);
            expectModel(colour, pass, form, 0, 3, what);
            if (s.windowAlpha) {
                Equation alpha;
                ASSERT_TRUE(parse(equations.substr(alphaAt + 9), alpha)) << what;
                expectArithmetic(alpha, form == harness::Equation::Min, 1, what + " (alpha)");
                expectModel(alpha, pass, form, 3, 1, what + " (alpha)");
            }
            if (HasFailure()) {
                return;
            }
        }
    }
}

// Each row says whose colour and alpha are blended onto what.
TEST(EquationText, EachRowNamesItsSourceAndDestination)
{
    const auto startsWith = [](const std::string& row, const std::string& start) {
        return row.compare(0, start.size(), start) == 0 ? ::testing::AssertionSuccess()
                                                        : ::testing::AssertionFailure() << row;
    };
    tintpair::ViewerState state;
    EXPECT_TRUE(startsWith(rowOf(state, lesson::Region::Overlap),
                           "Overlap, right (cyan) on left (yellow): source right (cyan) with As = 0.500, "
                           "destination left (yellow) as stored with Ad = 1.000"));
    EXPECT_TRUE(startsWith(rowOf(state, lesson::Region::LeftAlone),
                           "Left alone: source left (yellow) with As = 0.500, destination the background with"));
    state.leftFirst = false;
    state.colours.left = {1.0F, 0.0F, 0.0F};
    EXPECT_TRUE(startsWith(rowOf(state, lesson::Region::Overlap),
                           "Overlap, left on right (cyan): source left with As = 0.500, destination right (cyan) as "
                           "stored"));
    EXPECT_NE(rowOf(state, lesson::Region::RightAlone).find("with Ad = 1.000 (no alpha channel): "), std::string::npos);
    state.windowAlpha = true;
    EXPECT_NE(rowOf(state, lesson::Region::RightAlone).find("with Ad = 0.000: "), std::string::npos);
    EXPECT_EQ(rowOf(state, lesson::Region::Background), "");
}
