// Scenes drawn on a simulated device, checked by probing pixels where the
// host puts its views.
#include "cli/Session.h"
#include "common/Host.h"
#include "common/PropertyList.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The middle of the lock screen's first notification platter.
render::Rgba platterCentre(const render::Picture& picture) { return picture.mean(CGRectMake(150, 220, 60, 20)); }

// The darkest and the lightest luminance in a rectangle (points), sampled
// every point: the ink of text drawn over a lighter or a darker ground.
std::pair<double, double> luminanceRange(const render::Picture& picture, CGRect rect) {
    double least = 1, most = 0;
    for (double y = rect.origin.y; y < rect.origin.y + rect.size.height; ++y) {
        for (double x = rect.origin.x; x < rect.origin.x + rect.size.width; ++x) {
            double l = render::luminance(picture.at(x, y));
            least = std::min(least, l);
            most = std::max(most, l);
        }
    }
    return {least, most};
}

// The first platter's header title ("MESSAGES").
constexpr CGRect kHeaderTitle = {{46, 188}, {80, 18}};

class SceneProbeTest : public testing_support::DeviceFixture {};

TEST_F(SceneProbeTest, NotificationPlatterIsLightInLightMode) {
    cli::Session session(device());
    render::PaintOptions options;
    options.scale = 1;
    render::Picture light = session.picture(*scenes::find("lock-screen"), options);
    EXPECT_GT(render::luminance(platterCentre(light)), 0.6);
}

// Whether the library's settings have dark mode on (on when unset), read
// inside SpringBoard as the library reads them.
bool darkModeOn(cli::Session& session) {
    bool on = true;
    session.process(scenes::Host::SpringBoard).run([&] {
        auto settings = host::readPropertyList(
            "/var/mobile/Library/Preferences/com.harrowdel.UmbraneXIprefs.settings.plist");
        const plist::Value* v = settings ? settings->get("enabled") : nullptr;
        if (v && v->as<bool>()) on = *v->as<bool>();
    });
    return on;
}

// The header text is dark on the light platter and the theming turns it
// light in dark mode, over the darker substitute backdrop; switching back
// undoes it.
TEST_F(SceneProbeTest, DarkModeLightensThePlatterHeaderText) {
    cli::Session session(device());
    render::PaintOptions options;
    options.scale = 1;
    const scenes::Scene& lock = *scenes::find("lock-screen");
    for (int step = 0; step < 3; ++step) {
        if (step > 0) session.toggle(cli::Via::Switch);
        bool dark = darkModeOn(session);
        SCOPED_TRACE(testing::Message() << "step " << step << (dark ? " dark" : " light"));
        auto [darkest, lightest] = luminanceRange(session.picture(lock, options), kHeaderTitle);
        if (dark) {
            EXPECT_GT(lightest, 0.65);  // light ink
            EXPECT_GT(darkest, 0.4);    // and no dark ink left
        } else {
            EXPECT_LT(darkest, 0.5);
        }
    }
}

TEST_F(SceneProbeTest, EverySceneBuildsInItsProcessAndDraws) {
    cli::Session session(device());
    render::PaintOptions options;
    options.scale = 1;
    for (const scenes::Scene& scene : scenes::all()) {
        SCOPED_TRACE(scene.name);
        render::Picture picture = session.picture(scene, options);
        EXPECT_EQ(picture.width(), 375);
        EXPECT_GT(picture.mean(CGRectMake(0, 0, 375, 667)).a, 0.99);
    }
}

}  // namespace
