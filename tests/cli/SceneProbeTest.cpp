// Scenes drawn on a simulated device, checked by probing pixels where the
// host puts its views.
#include "cli/DeviceFolder.h"
#include "cli/Session.h"
#include "common/Host.h"
#include "common/PropertyList.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/PictureProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

namespace {

// The middle of the lock screen's first notification platter.
render::Rgba platterCentre(const render::Picture& picture) { return picture.mean(CGRectMake(150, 220, 60, 20)); }

using testing_support::luminanceRange;

// The first platter's header title ("MESSAGES").
constexpr CGRect kHeaderTitle = {{46, 188}, {80, 18}};

class SceneProbeTest : public testing_support::DeviceFixture {};

TEST_F(SceneProbeTest, NotificationPlatterIsLightInLightMode) {
    cli::setStartingMode(device(), false);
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
            EXPECT_GT(darkest, 0.25);   // no ink darker than the dark band
        } else {
            EXPECT_LT(darkest, 0.5);
        }
    }
}

// What a rectangle of a scene must do between the demo's light and dark
// pictures: darken by at least `change` in mean luminance, lighten by it, or
// stay within `change` (themed in both modes, or left alone).
struct Probe {
    const char* scene;
    const char* what;
    CGRect rect;
    enum { Darker, Lighter, Same } expect;
    double change;
};

// The scenes of SpringBoard and the widget, which the system library themes.
const Probe kProbes[] = {
    {"lock-screen", "notification platter body", {{150, 230}, {60, 20}}, Probe::Darker, 0.25},
    {"lock-screen", "media controls platter", {{200, 540}, {100, 16}}, Probe::Darker, 0.3},
    {"long-look", "opened notification's content", {{40, 230}, {200, 20}}, Probe::Darker, 0.5},
    {"home-screen", "wallpaper between icons", {{0, 300}, {8, 40}}, Probe::Same, 0.02},
    {"folder", "wallpaper at the screen's foot", {{0, 640}, {375, 10}}, Probe::Same, 0.02},
    {"control-center", "media panel", {{200, 150}, {150, 14}}, Probe::Darker, 0.5},
    {"alert", "alert card, themed in both modes", {{70, 260}, {230, 40}}, Probe::Same, 0.02},
    {"alert", "action title", {{95, 383}, {50, 12}}, Probe::Lighter, 0.1},
    {"widget", "widget platter body", {{30, 260}, {60, 20}}, Probe::Darker, 0.25},
};

// The demo's sequence: every scene in light mode, a tap on the module, every
// scene again in dark mode.
TEST_F(SceneProbeTest, EachSceneShowsDarkModeWhereTheThemingReaches) {
    cli::setStartingMode(device(), false);
    cli::Session session(device());
    render::PaintOptions options;
    options.scale = 1;
    std::map<std::string, render::Picture> light, dark;
    for (const scenes::Scene& scene : scenes::all()) light.emplace(scene.name, session.picture(scene, options));
    session.toggle(cli::Via::Module);
    for (const scenes::Scene& scene : scenes::all()) dark.emplace(scene.name, session.picture(scene, options));
    for (const Probe& p : kProbes) {
        SCOPED_TRACE(std::string(p.scene) + ": " + p.what);
        double before = render::luminance(light.at(p.scene).mean(p.rect));
        double after = render::luminance(dark.at(p.scene).mean(p.rect));
        if (std::getenv("UMBRANE_PROBE_REPORT"))
            std::cout << p.scene << " / " << p.what << ": light " << before << ", dark " << after << "\n";
        switch (p.expect) {
            case Probe::Darker: EXPECT_LT(after, before - p.change); break;
            case Probe::Lighter: EXPECT_GT(after, before + p.change); break;
            case Probe::Same: EXPECT_NEAR(after, before, p.change); break;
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
