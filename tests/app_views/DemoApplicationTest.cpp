// The demo application's picture switched with the Control Center module:
// dark on the app profile's primary colour, light again after a switch off.
// The journal is an application of another maker, so the Blanket file themes
// it under the main group: its text, links too, is white while dark.
#include "cli/DeviceFolder.h"
#include "cli/Session.h"
#include "tests/support/AppFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using render::Rgba;

// The Forest profile's primary colour.
constexpr Rgba kForestPrimary{0x0F / 255.0, 0x1A / 255.0, 0x14 / 255.0, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kSystemBlue{0, 122 / 255.0, 1, 1};

double distance(const Rgba& a, const Rgba& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The ink of text in a rectangle (points): the pixel farthest from the ground.
Rgba ink(const render::Picture& picture, CGRect rect, const Rgba& ground) {
    Rgba best = ground;
    for (double y = rect.origin.y; y < rect.origin.y + rect.size.height; ++y)
        for (double x = rect.origin.x; x < rect.origin.x + rect.size.width; ++x)
            if (Rgba c = picture.at(x, y); distance(c, ground) > distance(best, ground)) best = c;
    return best;
}

// Where the demo application puts things (points, on a 375 by 667 screen).
constexpr CGRect kListGround{{300, 222}, {20, 6}};       // right of the first entry's title
constexpr CGRect kTitle{{16, 66}, {150, 44}};            // "Journal", black
constexpr CGRect kLink{{16, 430}, {180, 18}};            // "Show reminder settings", system blue

class DemoApplicationTest : public testing_support::AppFixture {};

TEST_F(DemoApplicationTest, PictureTakesTheProfilePrimaryAndReturns) {
    admit(cli::kDemoApplication);
    writeAppSettings(false);
    cli::selectAppProfile(device(), "Forest");
    cli::Session session(device());
    render::PaintOptions options;
    options.scale = 1;
    const scenes::Scene& application = *scenes::find("application");

    for (int step = 0; step < 3; ++step) {
        bool dark = step == 1;
        if (step > 0) session.toggle(cli::Via::Module);
        SCOPED_TRACE(dark ? "dark" : "light");
        render::Picture picture = session.picture(application, options);
        Rgba ground = picture.mean(kListGround);
        EXPECT_LT(distance(ground, dark ? kForestPrimary : kWhite), 0.02);
        EXPECT_LT(distance(ink(picture, kTitle, ground), dark ? kWhite : kBlack), 0.08);
        EXPECT_LT(distance(ink(picture, kLink, ground), dark ? kWhite : kSystemBlue), 0.12);
    }
}

}  // namespace
