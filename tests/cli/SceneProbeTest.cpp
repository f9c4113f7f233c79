// Scenes drawn on a simulated device, checked by probing pixels where the
// host puts its views.
#include "cli/Session.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

namespace {

// The middle of the lock screen's first notification platter.
render::Rgba platterCentre(const render::Picture& picture) { return picture.mean(CGRectMake(150, 220, 60, 20)); }

class SceneProbeTest : public testing_support::DeviceFixture {};

TEST_F(SceneProbeTest, NotificationPlatterIsLightInLightMode) {
    cli::Session session(device());
    render::PaintOptions options;
    options.scale = 1;
    render::Picture light = session.picture(*scenes::find("lock-screen"), options);
    EXPECT_GT(render::luminance(platterCentre(light)), 0.6);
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
