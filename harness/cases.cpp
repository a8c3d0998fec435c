#include "harness/cases.h"

#include "harness/scene.h"

namespace harness {

namespace {

// Rows of the start window: 60 gives 0.8, 210 gives 0.3, 300 gives 0.
constexpr int kRowEight = 60;
constexpr int kRowThree = 210;
constexpr int kBottomRow = 300;

std::string keyText(char key)
{
    return {key};
}

}  // namespace

SceneState BlendCase::state() const
{
    SceneState s;
    s.pairKey = pairKey;
    s.leftFirst = leftFirst;
    if (leftRow) {
        s.leftAlpha = alphaAtRow(*leftRow, kStartSize.height);
    }
    if (rightRow) {
        s.rightAlpha = alphaAtRow(*rightRow, kStartSize.height);
    }
    return s;
}

std::vector<BlendCase> blendCases()
{
    const std::optional<int> untouched;
    const ModelPair& start = kModelPairs.front();
    std::vector<BlendCase> cases;
    for (const ModelPair& pair : kModelPairs) {
        // The start pair needs no key.
        const std::string key = pair.key == start.key ? "" : keyText(pair.key);
        const std::string name = "pair" + keyText(pair.key);
        cases.push_back({name, key, pair.key, true, untouched, untouched});
        cases.push_back({name + "_T", key + "T", pair.key, false, untouched, untouched});
        cases.push_back({name + "_alphas_80_30", key, pair.key, true, kRowEight, kRowThree});
        cases.push_back({name + "_alphas_80_30_T", key + "T", pair.key, false, kRowEight, kRowThree});
        // A transparent first triangle hides its marker too, where the pair
        // weighs the source by its alpha.
        cases.push_back({name + "_left_transparent", key, pair.key, true, kBottomRow, untouched});
    }
    const ModelPair& last = kModelPairs.back();
    cases.push_back({"t", "t", start.key, false, untouched, untouched});
    cases.push_back({"Tt_restores", "Tt", start.key, true, untouched, untouched});
    cases.push_back({"tt_restores", "tt", start.key, true, untouched, untouched});
    cases.push_back({"right_transparent_T", "T", start.key, false, untouched, kBottomRow});
    cases.push_back(
        {"back_to_the_start_pair", keyText(last.key) + keyText(start.key), start.key, true, untouched, untouched});
    return cases;
}

SceneState DragCase::state() const
{
    SceneState s;
    (adjusts == Side::Left ? s.leftAlpha : s.rightAlpha) = alpha;
    return s;
}

std::vector<DragCase> dragCases()
{
    return {
        // Half of 300 is 150: columns below it are the left half.
        {"press_149_left", {300, 300}, 149, {149, 60}, Side::Left, 0.8},
        {"press_150_right", {300, 300}, 150, {150, 60}, Side::Right, 0.8},
        // Only the latest button event decides the side, wherever the
        // pointer goes then.
        {"left_press_moves_right", {300, 300}, 100, {250, 210}, Side::Left, 0.3},
        {"right_press_moves_left", {300, 300}, 200, {50, 60}, Side::Right, 0.8},
        {"top_row_is_1", {300, 300}, 100, {100, 0}, Side::Left, 1.0},
        // Above the window by no more than the page has room for above its
        // picture, so the browser tests can make the same drags.
        {"above_clamps_to_1", {300, 300}, 100, {100, -10}, Side::Left, 1.0},
        {"below_clamps_to_0", {300, 300}, 100, {100, 340}, Side::Left, 0.0},
        {"right_above_clamps_to_1", {300, 300}, 250, {250, -10}, Side::Right, 1.0},
        {"right_below_clamps_to_0", {300, 300}, 250, {250, 340}, Side::Right, 0.0},
        // The halves are of the window, not of the scene square: in a wide
        // window a press over the right triangle still picks the left one.
        {"wide_over_right_triangle_left", {600, 300}, 250, {250, 60}, Side::Left, 0.8},
        {"wide_299_left", {600, 300}, 299, {299, 210}, Side::Left, 0.3},
        {"wide_300_right", {600, 300}, 300, {300, 60}, Side::Right, 0.8},
        // Height counts the whole window: 450 of 600 gives 0.25.
        {"tall_left", {300, 600}, 149, {149, 450}, Side::Left, 0.25},
        {"tall_right", {300, 600}, 150, {150, 120}, Side::Right, 0.8},
    };
}

std::string ReadoutCase::leftText() const
{
    return readoutText(alphaAtRow(leftRow, kStartSize.height));
}

std::string ReadoutCase::rightText() const
{
    return readoutText(alphaAtRow(rightRow, kStartSize.height));
}

std::vector<ReadoutCase> readoutCases()
{
    return {
        // 1 - 61/300 = 0.7967 rounds to 0.80, as row 60 shows; cut, it
        // would be 0.79.
        {"rounds_up_to_80", 61, 60},
        // 0.9967 rounds to 1.00, not 0.99.
        {"rounds_up_to_1", 1, 0},
        // 0.7933 is 0.79 and 0.7967 is 0.80: cut, both would be 0.79.
        {"79_is_not_80", 62, 61},
        // 1/300 shows as 0.00, as 0 does.
        {"bottom_row_is_0", 299, 300},
    };
}

std::vector<Size> layoutSizes()
{
    return {kStartSize, {600, 300}, {300, 600}, {301, 300}, {300, 301}, {200, 200}};
}

std::ostream& operator<<(std::ostream& out, const BlendCase& c)
{
    return out << c.name;
}

std::ostream& operator<<(std::ostream& out, const DragCase& c)
{
    return out << c.name;
}

std::ostream& operator<<(std::ostream& out, const ReadoutCase& c)
{
    return out << c.name;
}

}  // namespace harness
