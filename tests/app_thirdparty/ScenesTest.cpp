// End to end: an application of another maker picked on the applications
// page, and Chrome, drawn light, switched dark and back, checked by probing
// pixels where the scenes put their views.
#include "sim/render/Painter.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/scenes/Scenes.h"
#include "sim/uikit/View.h"
#include "tests/app_thirdparty/ThirdPartyFixture.h"
#include "tests/support/PictureProbes.h"

namespace {

using testing_support::luminanceAt;
using testing_support::luminanceRange;

constexpr CGSize kScreen{375, 667};

class ThirdPartyScenes : public testing_support::ThirdPartyFixture {
protected:
    // Builds the scene in its application, picked on both lists and launched light.
    void build(const char* name) {
        const scenes::Scene* scene = scenes::find(name);
        ASSERT_NE(scene, nullptr);
        launchApp(scene->application(), false);
        window_ = keep(scene->build(kScreen));
    }
    render::Picture draw() { return testing_support::drawAgain(window_, kScreen); }

    id window_ = nullptr;
};

// The tide table: white and dark text when light; the table's rows dark with
// light text while dark; as before after switching back.
TEST_F(ThirdPartyScenes, PickedApplicationDarkAndBack) {
    build("third-party");
    const CGRect title{{16, 30}, {80, 32}};
    const CGRect row{{300, 172}, {20, 12}};      // inside the first reading's cell, off its text
    const CGRect reading{{16, 160}, {120, 22}};  // the first reading's title
    for (int step = 0; step < 3; ++step) {
        bool dark = step == 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        render::Picture picture = draw();
        auto [titleDarkest, titleLightest] = luminanceRange(picture, title);
        auto [readingDarkest, readingLightest] = luminanceRange(picture, reading);
        if (dark) {
            EXPECT_LT(luminanceAt(picture, row), 0.25);
            EXPECT_GT(titleLightest, 0.85);
            EXPECT_GT(readingLightest, 0.85);
        } else {
            EXPECT_GT(luminanceAt(picture, row), 0.9);
            EXPECT_LT(titleDarkest, 0.3);
            EXPECT_LT(readingDarkest, 0.3);
        }
    }
}

// Chrome: the page black and the toolbar dark with light buttons while dark;
// after switching back the toolbar and the address are readable again, dark
// ink on light.
TEST_F(ThirdPartyScenes, ChromeDarkAndReadableWhenOff) {
    build("chrome");
    const CGRect page{{340, 400}, {12, 12}};
    const CGRect toolbar{{100, 667 - 8}, {6, 4}};     // the toolbar's ground, under its buttons
    const CGRect button{{0, 667 - 46}, {75, 44}};     // the first button's glyph
    const CGRect address{{24, 24}, {150, 32}};         // the address text
    for (int step = 0; step < 3; ++step) {
        bool dark = step == 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        render::Picture picture = draw();
        auto [buttonDarkest, buttonLightest] = luminanceRange(picture, button);
        auto [addressDarkest, addressLightest] = luminanceRange(picture, address);
        if (dark) {
            EXPECT_LT(luminanceAt(picture, page), 0.2);
            EXPECT_LT(luminanceAt(picture, toolbar), 0.4);
            EXPECT_GT(buttonLightest, 0.6);
        } else {
            EXPECT_GT(luminanceAt(picture, toolbar), 0.6);
            EXPECT_LT(buttonDarkest, 0.4);
            EXPECT_LT(addressDarkest, 0.35);
            EXPECT_GT(addressLightest, 0.6);
        }
    }
}

}  // namespace
