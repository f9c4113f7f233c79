// The smart-invert file: the seventh initialiser of the library, the last
// before the main file. It darkens Facebook and Calendar by inverting every
// window, then inverting back what must keep its real colours (media and
// other views that ask to be left alone by inversion, the keyboard, a few
// controls); colours that would come out wrong are inverted beforehand. Apart
// from the status bars, it acts in both modes until the application relaunches.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "applications/thirdparty/ThirdParty.h"
#include "common/ApplicationList.h"
#include "common/Foundation.h"
#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace umbraneapps::smartinvert {

namespace {

using namespace thirdparty;

constexpr Flag kFlag = &AppState::enableSmartInvert;
constexpr std::string_view kCalendar = "com.apple.mobilecal";
constexpr std::array<std::string_view, 2> kIncluded{"com.facebook.Facebook", kCalendar};

void enableDarkInvert(const char*) { listenerEnable(); }
void disableDarkInvert(const char*) { listenerDisable(); }

// --- Calendar ---------------------------------------------------------------------

// Calendar's reds (red exactly 1, little green) would turn cyan under the
// window's inversion, so they are stored as their complement: red 0, green
// and blue inverted. Anything else, and a colour that cannot report its
// components, passes unchanged.
id redComplement(id colour) {
    color::RGBA c = color::components(colour);
    if (c.r == 1.0 && c.g < 0.24) return color::rgba(0, 1 - c.g, 1 - c.b, c.a);
    return colour;
}

template <int N>
void Inverted_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Inverted_layoutSubviews<N>>(self, cmd);
    invertView(self);
}
void TodayCircle_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&TodayCircle_setBackgroundColor>(self, cmd, color::clear());
}
template <int N>
void Calendar_setTextColor(id self, SEL cmd, id colour) {
    hooks::previous<&Calendar_setTextColor<N>>(self, cmd, redComplement(colour));
}
void Calendar_setTintColor(id self, SEL cmd, id colour) {
    hooks::previous<&Calendar_setTintColor>(self, cmd, redComplement(colour));
}

void installCalendar(hooks::Group& g) {
    g.boolProperty("CompactMonthDividedListSwitchButton", "hasChangeListener")
        .hook<&Inverted_layoutSubviews<0>>("CompactMonthDividedListSwitchButton", "layoutSubviews")
        .boolProperty("CompactMonthWeekTodayCircle", "hasChangeListener")
        .hook<&Inverted_layoutSubviews<1>>("CompactMonthWeekTodayCircle", "layoutSubviews")
        .hook<&TodayCircle_setBackgroundColor>("CompactMonthWeekTodayCircle", "setBackgroundColor:")
        .hook<&Calendar_setTextColor<0>>("UILabel", "setTextColor:")
        .hook<&Calendar_setTextColor<1>>("UIButtonLabel", "setTextColor:")
        .hook<&Calendar_setTintColor>("UIView", "setTintColor:");
}

// --- both applications ----------------------------------------------------------------

void Conversation_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Conversation_layoutSubviews>(self, cmd);
    setBackground(self, color::whiteColor());
}
void SearchField_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SearchField_layoutSubviews>(self, cmd);
    clearViewFilters(self);
}
// Blue tints would come out yellow, so they turn orange, which comes out blue.
void View_setTintColor(id self, SEL cmd, id colour) {
    double blue = color::components(colour).b;
    hooks::previous<&View_setTintColor>(self, cmd, blue > 0.5 ? send<id>(host::lookUpClass("UIColor"), sel<"orangeColor">()) : colour);
}
// A view that asks to be left alone by inversion (photos, video) is inverted
// back, except the camera's, which stay as the window shows them.
void View_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&View_layoutSubviews>(self, cmd);
    std::string name = ns::classNameOf(self);
    if (name.find("Camera") != std::string::npos || name.find("CAM") != std::string::npos) return;
    static SEL ignores = sel("accessibilityIgnoresInvertColors");
    if (host::respondsTo(self, ignores) && send<bool>(self, ignores)) invertView(self);
}

void installCommon(hooks::Group& g) {
    installStatusBarTrio<kFlag>(g);
    g.hook<&Conversation_layoutSubviews>("TGModernConversationCollectionView", "layoutSubviews")
        .boolProperty("_UISearchBarSearchFieldBackgroundView", "hasChangeListener")
        .hook<&SearchField_layoutSubviews>("_UISearchBarSearchFieldBackgroundView", "layoutSubviews")
        .boolProperty("UIBKeyplaneView", "hasChangeListener")
        .hook<&Inverted_layoutSubviews<2>>("UIBKeyplaneView", "layoutSubviews")
        .boolProperty("UIKBKeyView", "hasChangeListener")
        .hook<&Inverted_layoutSubviews<3>>("UIKBKeyView", "layoutSubviews")
        .boolProperty("UIView", "hasChangeListener")
        .hook<&View_setTintColor>("UIView", "setTintColor:")
        .hook<&View_layoutSubviews>("UIView", "layoutSubviews")
        .boolProperty("UIWindow", "hasChangeListener")
        .hook<&Inverted_layoutSubviews<4>>("UIWindow", "layoutSubviews");
}

}  // namespace

}  // namespace umbraneapps::smartinvert

namespace umbraneapps {

void initialiseSmartInvert() {
    using namespace smartinvert;
    host::darwinObserve(names::kApplicationsEnable, &enableDarkInvert);
    host::darwinObserve(names::kApplicationsDisable, &disableDarkInvert);
    appState().*kFlag = prefs::boolForKey(prefs::settingsDictionary(prefs::kSettingsFile), prefs::key::kEnabled, true);

    std::optional<std::string> bundle = host::bundleIdentifier();
    if (!bundle || std::find(kIncluded.begin(), kIncluded.end(), *bundle) == kIncluded.end()) return;
    if (!applist::listContains(prefs::kAppListIdentifier, prefs::key::kEnabledApps, *bundle)) return;
    hooks::Group group;
    if (*bundle == kCalendar) installCalendar(group);
    installCommon(group);
}

}  // namespace umbraneapps
