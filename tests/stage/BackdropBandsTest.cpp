// A backdrop painted a band of rows at a time, as the browser paints it between frames, is the
// backdrop painted at once, pixel for pixel, whatever the bands: for each sky, and for a camera
// looking so far down that the grass climbs past the moon.
#include <gtest/gtest.h>

#include "backends/sdl/stage/BackdropPainter.h"

namespace {

using Feature = engine::SkyMaterial::Feature;

struct Case {
    const char* name;
    Feature feature;
    float horizonRow;
};

TEST(BackdropBands, BandsPaintTheSamePixelsAsOnePainting) {
    const Case cases[] = {
        {"sun", Feature::Sun, 260},
        {"sunset", Feature::SunsetClouds, 300},
        {"stars", Feature::Stars, 280},
        {"stars, grass up to the moon", Feature::Stars, 12},
    };
    for (const Case& c : cases) {
        const engine::SkyMaterial sky{"sky", {40, 60, 140, 255}, {230, 180, 160, 255}, c.feature};
        const stage::Backdrop view{200, 400, c.horizonRow, 300, {60, 160, 70, 255}, 5, 80};
        std::vector<std::uint32_t> whole;
        stage::paintBackdrop(sky, view, whole);
        for (const int rows : {1, 7, 64, 399}) {
            stage::BackdropPainting painting(sky, view);
            int bands = 0;
            while (!painting.paintRows(rows)) ++bands;
            EXPECT_EQ(bands + 1, (view.height + rows - 1) / rows) << c.name << ", " << rows << " rows a band";
            const std::vector<std::uint32_t>& banded = painting.argb();
            ASSERT_EQ(banded.size(), whole.size());
            std::size_t differ = 0, first = 0;
            for (std::size_t i = banded.size(); i-- > 0;)
                if (banded[i] != whole[i]) ++differ, first = i;
            EXPECT_EQ(differ, 0u) << c.name << ", " << rows << " rows a band: " << differ
                                  << " pixels differ, the first at row " << first / view.width;
        }
    }
}

}  // namespace
