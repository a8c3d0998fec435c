/*
 * Takes the two desktop settings as raw strings, turns them into dots per inch and passes that
 * result on to the start size, so a row checks both stages in a chain. A null pointer stands for a
 * setting that is absent, as opposed to one that is present but empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/start_size.h"
#include "x11/scale_settings.h"

namespace {

struct ScaleCase {
    const char* name;
    const char* gdkScale;
    const char* xftDpi;
    double dotsPerInch;
    int startSize;
};

}  // namespace

// GDK_SCALE wins where set, then Xft.dpi; anything unreadable counts as
// unset, so the window keeps its 100% size rather than vanish.
TEST(ScaleSettingsTest, DesktopSettingsGiveTheStartSize)
{
    // A GDK_SCALE of 2 means 2 * 96 = 192 dpi and so 600 pixels. A dpi of 120.5 gives 300 * 120.5
    // / 96 = 376.56, rounded to 377.
    const std::vector<ScaleCase> cases = {
        {"nothing set", nullptr, nullptr, 96.0, 300},
        {"Xft.dpi 96", nullptr, "96", 96.0, 300},
        {"Xft.dpi 144", nullptr, "144", 144.0, 450},
        {"Xft.dpi 192", nullptr, "192", 192.0, 600},
        {"Xft.dpi with a fraction", nullptr, "120.5", 120.5, 377},
        {"Xft.dpi with trailing blanks", nullptr, "192  ", 192.0, 600},
        {"GDK_SCALE 2", "2", nullptr, 192.0, 600},
        {"GDK_SCALE wins over Xft.dpi", "2", "96", 192.0, 600},
        {"GDK_SCALE 1 wins over a large Xft.dpi", "1", "192", 96.0, 300},
        {"GDK_SCALE empty", "", "144", 144.0, 450},
        {"GDK_SCALE not whole", "1.5", "144", 144.0, 450},
        {"GDK_SCALE zero", "0", "144", 144.0, 450},
        {"GDK_SCALE negative", "-2", nullptr, 96.0, 300},
        {"Xft.dpi not a number", nullptr, "high", 96.0, 300},
        {"Xft.dpi zero", nullptr, "0", 96.0, 300},
        {"Xft.dpi negative", nullptr, "-192", 96.0, 300},
        {"Xft.dpi with text after", nullptr, "192dpi", 96.0, 300},
        {"Xft.dpi infinite", nullptr, "inf", 96.0, 300},
        {"Xft.dpi out of range", nullptr, "1e999", 96.0, 300},
    };
    for (const ScaleCase& c : cases) {
        const double dpi = tintpair::dotsPerInchFrom(c.gdkScale, c.xftDpi);
        EXPECT_DOUBLE_EQ(dpi, c.dotsPerInch) << c.name;
        EXPECT_EQ(tintpair::startWindowSize(dpi), c.startSize) << c.name;
    }
}
