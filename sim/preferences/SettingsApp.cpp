/*
 * Gives the Settings process one lazily made key window with a navigation controller, and pushes
 * pages made from preference bundles onto it. Since openPreferenceBundle goes through
 * settingsNavigationController, opening the first bundle also creates the window.
 */
#include "sim/preferences/SettingsApp.h"

#include "common/Foundation.h"
#include "common/Host.h"
#include "sim/uikit/Support.h"

namespace sim::preferences {

namespace {

// Kept per process by host::processState, so every call sees the same navigation controller;
// window holds the window's only reference here, keeping it alive.
struct SettingsState : host::SlotBase {
    Strong window;
    Strong navigation;
};

}  // namespace

id settingsNavigationController() {
    auto& state = host::processState<SettingsState>();
    // Only the first call builds anything; later calls return the cached controller.
    if (state.navigation) return state.navigation;
    id root = allocInit("STKListController");
    send<void>(root, sel("setTitle:"), ns::string("Settings"));
    id navigation = send<id>(send<id>(host::lookUpClass("UINavigationController"), sel("alloc")),
                             sel("initWithRootViewController:"), root);
    // The navigation controller keeps its root, so the reference from allocInit is dropped.
    host::release(root);
    state.navigation = Strong::adopt(navigation);
    state.window = Strong::adopt(allocInit("UIWindow"));
    send<void>(state.window.get(), sel("setRootViewController:"), navigation);
    send<void>(state.window.get(), sel("makeKeyAndVisible"));
    return navigation;
}

id openPreferenceBundle(const std::string& bundleName) {
    std::string folder = std::string(kPreferenceBundlesFolder) + bundleName + ".bundle";
    id bundle = send<id>(host::lookUpClass("NSBundle"), sel("bundleWithPath:"), ns::string(folder));
    Class pageClass = send<Class>(bundle, sel("principalClass"));
    // Without a principal class nothing is made or pushed.
    if (!pageClass) return nullptr;
    id page = send<id>(send<id>(pageClass, sel("alloc")), sel("init"));
    if (!page) return nullptr;
    // Autoreleased: the navigation controller keeps it once pushed, and the caller gets it without
    // owning it.
    host::autorelease(page);
    send<void>(settingsNavigationController(), sel("pushViewController:animated:"), page, false);
    return page;
}

}  // namespace sim::preferences
