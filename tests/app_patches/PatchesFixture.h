// The package manager, Instagram, Messenger, Facebook and Calendar with the
// application library loaded, their status-bar window in place so that the
// files' flags follow the switch, and what the renderer would show read
// straight from the views.
#pragma once

#include "sim/apps/OutsideApps.h"
#include "sim/render/Painter.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/scenes/Scenes.h"
#include "sim/uikit/Drawing.h"
#include "sim/uikit/View.h"
#include "tests/app_thirdparty/ThirdPartyFixture.h"
#include "tests/support/PictureProbes.h"

namespace testing_support {

class PatchesFixture : public ThirdPartyFixture {
protected:
    // Launches the application on the user's list with its status-bar window
    // laid out, so the file's flag follows `switchApps`. The application is
    // left off the enabled-applications file, so that the main file, which
    // would wrap these replacements, leaves it alone.
    void open(const sim::Identity& identity, bool dark = true, plist::Dict settings = {}) {
        writeList(prefs::kEnabledAppsFile, {});
        launchThirdParty(identity, dark, std::move(settings));
        layout(object("UIStatusBarWindow"));
    }

    // The background the view holds, read without its (replaced) getter.
    static color::RGBA shown(id view) {
        id colour = sim::viewObject(view)->backgroundColor.get();
        return colour ? rgba(colour) : kNone;
    }
    static color::RGBA shownTint(id view) { return rgba(sim::viewObject(view)->tintColor.get()); }

    // Gives the view's layer an inversion filter, as an earlier pass might have.
    static void giveFilter(id view) {
        id filter = send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string("colorInvert"));
        send<void>(layerOf(view), sel("setFilters:"), ns::array({filter}));
    }

    // What `view` draws in its drawRect:, as the renderer asks for it.
    static std::vector<sim::DrawnItem> drawn(id view) { return sim::drawContent(view); }

    // A scene built in its application, drawn as the screen shows it again.
    render::Picture draw(id window, CGSize screen) { return drawAgain(window, screen); }
};

inline const color::RGBA kClear{0, 0, 0, 0};
inline const color::RGBA kOrange{1, 0.5, 0, 1};

}  // namespace testing_support
