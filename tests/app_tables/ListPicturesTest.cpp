// The Settings, people-list and Messages pictures drawn in their processes
// with the library loaded, probed where the host puts its views: dark, then
// light again after a switch off.
#include "applications/Listener.h"
#include "sim/apps/ChatKit.h"
#include "sim/render/Painter.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/scenes/Scenes.h"
#include "sim/uikit/View.h"
#include "tests/support/AppFixture.h"
#include "tests/support/PictureProbes.h"

#include <cmath>

namespace {

class ListPicturesTest : public testing_support::AppFixture {
protected:
    // Builds the scene once and draws it after a layout pass of every view,
    // as when the screen shows again.
    render::Picture picture(const char* sceneName) {
        if (!window_) window_ = keep(host::retain(scenes::find(sceneName)->build(device().screenSize())));
        return testing_support::drawAgain(window_, device().screenSize());
    }
    static bool near(render::Rgba seen, color::RGBA expected) {
        return std::abs(seen.r - expected.r) < 0.02 && std::abs(seen.g - expected.g) < 0.02 &&
               std::abs(seen.b - expected.b) < 0.02;
    }
    static color::RGBA primary() {
        return color::components(umbraneapps::profileColour(umbraneapps::ProfileColour::Primary));
    }

    id window_ = nullptr;
};

const color::RGBA kGroupedGrey{239 / 255.0, 239 / 255.0, 244 / 255.0, 1};
const color::RGBA kWhite{1, 1, 1, 1};

// Above the first section (the table shows through the header) and beside
// the first row's title.
constexpr CGRect kSettingsHeader{{200, 124}, {100, 12}};
constexpr CGRect kSettingsCell{{200, 178}, {60, 6}};

TEST_F(ListPicturesTest, SettingsGroupedTableIsDarkThenGreyAgain) {
    launchApp(sim::identities::settingsApp());
    render::Picture dark = picture("settings");
    EXPECT_TRUE(near(dark.mean(kSettingsHeader), primary()));
    EXPECT_TRUE(near(dark.mean(kSettingsCell), primary()));
    switchApps(false);
    render::Picture light = picture("settings");
    EXPECT_TRUE(near(light.mean(kSettingsHeader), kGroupedGrey)) << "the grouped table's grey returns";
    EXPECT_TRUE(near(light.mean(kSettingsCell), kWhite));
}

// The people list: its plain table, section band and collection strip.
TEST_F(ListPicturesTest, PeopleListIsDarkThenLightAgain) {
    launchApp(sim::identities::application("com.example.journal", "Journal"));
    constexpr CGRect strip{{100, 210}, {200, 4}}, band{{100, 220}, {150, 6}}, cell{{250, 260}, {50, 10}};
    render::Picture dark = picture("contacts");
    for (CGRect r : {strip, band, cell}) EXPECT_TRUE(near(dark.mean(r), primary())) << r.origin.y;
    switchApps(false);
    render::Picture light = picture("contacts");
    EXPECT_TRUE(near(light.mean(strip), kWhite));
    EXPECT_TRUE(near(light.mean(cell), kWhite));
    EXPECT_TRUE(near(light.mean(band), kWhite)) << "the section band keeps no colour of its own";
}

// Messages draws its conversation in the dark theme, and in the light one
// after a switch off; the app strip is inverted only while dark.
TEST_F(ListPicturesTest, MessagesIsDarkThenLightAgain) {
    launchApp(sim::chatkit::messagesApp());
    constexpr CGRect transcript{{100, 450}, {150, 40}}, strip{{350, 610}, {20, 8}};
    render::Picture dark = picture("messages");
    EXPECT_TRUE(near(dark.mean(transcript), {0, 0, 0, 1}));
    EXPECT_LT(render::luminance(dark.mean(strip)), 0.2);
    switchApps(false);
    render::Picture light = picture("messages");
    EXPECT_TRUE(near(light.mean(transcript), kWhite));
    EXPECT_GT(render::luminance(light.mean(strip)), 0.9);
}

}  // namespace
