// The Phone keypad and the Music screens drawn light, switched dark and back,
// checked by probing pixels where the scenes put their views.
#include "sim/render/Painter.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/scenes/Scenes.h"
#include "sim/uikit/View.h"
#include "tests/app_stock/StockFixture.h"
#include "tests/support/PictureProbes.h"

#include <algorithm>

namespace {

using namespace sim::apps;

constexpr CGSize kScreen{375, 667};

using testing_support::luminanceAt;
using testing_support::luminanceRange;

class StockScenes : public stock_test::StockFixture {
protected:
    // Builds the scene in its application, launched in light mode.
    void build(const char* name, const StockApp& app) {
        open(app, false);
        window_ = keep(scenes::find(name)->build(kScreen));
    }
    // The screen shown again: every view lays out, then it is drawn.
    render::Picture draw() { return testing_support::drawAgain(window_, kScreen); }

    id window_ = nullptr;
};

// The keypad: a white dialer with dark digits on light keys; dark, the dialer
// is primary and the keys are dark with white digits, and the delete key is
// inverted to a light key; light again as before.
TEST_F(StockScenes, PhoneKeypadDarkAndBack) {
    build("phone", kPhone);
    const CGRect page{{4, 300}, {20, 20}};          // the dialer's margin
    const CGRect digit{{172, 250}, {32, 34}};        // the "5" key's digit
    const CGRect keyEdge{{155, 262}, {6, 6}};        // inside the "5" key, off its digit
    const CGRect erase{{267, 548}, {4, 4}};          // the delete key's body, below its glyph
    for (int step = 0; step < 3; ++step) {
        bool dark = step == 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        render::Picture picture = draw();
        auto [darkest, lightest] = luminanceRange(picture, digit);
        if (dark) {
            EXPECT_LT(luminanceAt(picture, page), 0.2);
            EXPECT_LT(luminanceAt(picture, keyEdge), 0.5);
            EXPECT_GT(lightest, 0.85);
            EXPECT_GT(luminanceAt(picture, erase), 0.6);
        } else {
            EXPECT_GT(luminanceAt(picture, page), 0.95);
            EXPECT_GT(luminanceAt(picture, keyEdge), 0.8);
            EXPECT_LT(darkest, 0.3);
            EXPECT_LT(luminanceAt(picture, erase), 0.4);
        }
    }
}

// Music: the album titles drawn by the application read dark on the light
// library, light on the dark one, and dark again after switching back; so
// does the mini player's title.
TEST_F(StockScenes, MusicDarkAndBack) {
    build("music", kMusic);
    const CGRect albumTitle{{16, 226}, {110, 18}};
    const CGRect miniTitle{{72, 376}, {110, 20}};
    for (int step = 0; step < 3; ++step) {
        bool dark = step == 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        render::Picture picture = draw();
        for (CGRect text : {albumTitle, miniTitle}) {
            auto [darkest, lightest] = luminanceRange(picture, text);
            if (dark) {
                EXPECT_GT(lightest, 0.8);
                EXPECT_LT(darkest, 0.3);  // on the dark page
            } else {
                EXPECT_LT(darkest, 0.3);
                EXPECT_GT(lightest, 0.9);  // on the light page
            }
        }
    }
}

}  // namespace
