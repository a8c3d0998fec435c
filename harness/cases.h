#ifndef TINTPAIR_HARNESS_CASES_H
#define TINTPAIR_HARNESS_CASES_H

// The cases the window tests and the browser tests share, made from the
// model's pairs, so both hold the program to the same list (the browser
// tests get it through tintpair_blend_model_cli). Rows and columns are of
// the window at its start size.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/image.h"

namespace harness {

// Columns well inside each half of the start window.
inline constexpr int kLeftColumn = 75;
inline constexpr int kRightColumn = 225;

// Keys typed in order after the drags; the pair and order they leave, and
// the alphas the drags to those rows set.
struct BlendCase {
    std::string name;
    std::string keys;
    char pairKey = '1';
    bool leftFirst = true;
    std::optional<int> leftRow;  // a drag on kLeftColumn to this row
    std::optional<int> rightRow;

    [[nodiscard]] SceneState state() const;
};

// Every pair in both orders, at the start alphas and after drags, with the
// triangle drawn first made transparent, and the key sequences that return
// to an earlier state.
[[nodiscard]] std::vector<BlendCase> blendCases();

enum class Side { Left, Right };

// A press at pressX on the middle row, then a move to `to`: the side it
// adjusts and the alpha it sets.
struct DragCase {
    std::string name;
    Size window;
    int pressX = 0;
    PixelPoint to;
    Side adjusts = Side::Left;
    double alpha = 0.5;

    [[nodiscard]] SceneState state() const;
};

[[nodiscard]] std::vector<DragCase> dragCases();

// Drags of the left and right triangles to two rows: the readouts must look
// the same exactly when the model's texts are the same. The rows are picked
// where rounding and cutting the alpha to two decimals give different texts.
struct ReadoutCase {
    std::string name;
    int leftRow = 0;
    int rightRow = 0;

    [[nodiscard]] std::string leftText() const;
    [[nodiscard]] std::string rightText() const;
};

[[nodiscard]] std::vector<ReadoutCase> readoutCases();

// Window sizes the scene square is checked at: the start, wide, tall, one
// pixel off square either way, and smaller.
[[nodiscard]] std::vector<Size> layoutSizes();

// A case prints as its name, so test listings and failures name it.
std::ostream& operator<<(std::ostream& out, const BlendCase& c);
std::ostream& operator<<(std::ostream& out, const DragCase& c);
std::ostream& operator<<(std::ostream& out, const ReadoutCase& c);

}  // namespace harness

#endif
