#ifndef TINTPAIR_TESTS_E2E_E2E_SUPPORT_H
#define TINTPAIR_TESTS_E2E_E2E_SUPPORT_H

// What the program should print, worked out independently of its sources
// (the console texts as a user reads them), where in the scene to look, and
// the checks built on the blending model. Shared by the window tests.

#include <gtest/gtest.h>

#include <string>

#include "blend_model.h"
#include "x_driver.h"

namespace e2e {

extern const std::string kEcho1;
extern const std::string kEcho2;
extern const std::string kEcho3;
extern const std::string kEcho4;
// The eight lines printed at start and by h.
extern const std::string kHelp;

// llvmpipe rounds 0.5 up to 128 and may drift a step on each blend.
inline constexpr int kColourTolerance = 3;

// The window's size at start.
inline constexpr xdriver::Size kStartSize{300, 300};

struct ScenePoint {
    double x;
    double y;
};

struct SceneRect {
    double left;
    double bottom;
    double right;
    double top;
};

inline constexpr ScenePoint kOverlapPoint{0.5, 0.5};
inline constexpr ScenePoint kLeftOnlyPoint{0.2, 0.5};
inline constexpr ScenePoint kRightOnlyPoint{0.8, 0.5};
inline constexpr ScenePoint kBackgroundPoint{0.5, 0.2};

// Boxes around the labels, clear of both triangles, so nothing else is
// drawn in them.
inline constexpr SceneRect kLeftMarkerBox{0.23, 0.84, 0.40, 0.93};
inline constexpr SceneRect kRightMarkerBox{0.63, 0.84, 0.80, 0.93};
inline constexpr SceneRect kLeftReadoutBox{0.13, 0.94, 0.45, 1.0};
inline constexpr SceneRect kRightReadoutBox{0.58, 0.94, 0.90, 1.0};

xdriver::PixelPoint pixelAt(ScenePoint p, xdriver::Size window);
xdriver::PixelRect pixelsIn(SceneRect r, xdriver::Size window);
xdriver::Rgb colourAt(const xdriver::Image& image, ScenePoint p);

bool isBlack(xdriver::Rgb p);
bool isWhite(xdriver::Rgb p);

// Success when the four probe points show the expected colours.
testing::AssertionResult probesMatch(const xdriver::Image& image, const ExpectedFrame& want);

// The frame once the program has handled every event sent so far: h is
// pressed behind them, its help text awaited, then a fresh frame taken.
// Throws std::runtime_error when either does not come.
xdriver::Image settledFrame(xdriver::TintpairApp& app);

// Presses on column x at a row other than y, then drags to row y.
void dragToRow(xdriver::TintpairApp& app, int x, int y);

}  // namespace e2e

#endif
