#include "loader/DeviceImage.h"

#include "applications/UmbraneApplications.h"
#include "common/SettingsPaths.h"
#include "loader/BuiltInProfiles.h"
#include "loader/ModuleGlyph.h"
#include "settings/Bundle.h"
#include "settings/Pages.h"
#include "sim/device/Frameworks.h"
#include "sim/applist/ApplicationList.h"
#include "sim/device/Bundle.h"
#include "sim/foundation/PropertyListFile.h"
#include "system/UmbraneXI.h"
#include "toggles/UmbraneSwitch.h"
#include "toggles/UmbraneToggle.h"

namespace loader {

namespace {

plist::Dict bundleInfo(const char* identifier, const char* executable, const char* principalClass,
                       const char* displayName) {
    plist::Dict info;
    info.set("CFBundleIdentifier", identifier);
    info.set("CFBundleExecutable", executable);
    info.set("NSPrincipalClass", principalClass);
    info.set("CFBundleDisplayName", displayName);
    return info;
}

// The settings bundle: never injected, the Settings application loads it when
// the user opens its page (sim/preferences/SettingsApp.h).
void installSettingsBundle(sim::Device& device) {
    sim::installBundle(device, {pages::kBundleFolder, pages::bundleInfo(), {&pages::registerPageClasses}, {}});
    for (const auto& [name, contents] : pages::bundleResources())
        sim::writePropertyListFile(plist::Value(contents), device.files(), std::string(pages::kBundleFolder) + "/" + name);
}

// The enabled-applications file comes with the application library and lists
// every installed application, so that the user's list on the applications
// page alone decides which applications are themed. A file already there is
// the device's own and is kept.
void installEnabledApplications(sim::Device& device) {
    if (device.files().status(prefs::kEnabledAppsFile)) return;
    plist::Array apps;
    for (const auto& app : sim::applist::installedApplications()) apps.emplace_back(app.bundleIdentifier);
    plist::Dict dict;
    dict.set(prefs::key::kEnabledApps, std::move(apps));
    sim::writePropertyListFile(plist::Value(std::move(dict)), device.files(), prefs::kEnabledAppsFile);
}

}  // namespace

void installDeliverables(sim::Device& device) {
    // The system library: SpringBoard and the system's user-interface
    // services and extensions, every process that is not an application.
    device.installLibrary({"UmbraneXI",
                           "/Library/MobileSubstrate/DynamicLibraries/UmbraneXI.dylib",
                           [](const sim::Identity& identity) { return !identity.isApplication; },
                           {umbranexi::registerLibraryClasses, umbranexi::runStartup, umbranexi::initialiseSettings}});
    // The application library: every application; its own gates decide
    // which of them it themes.
    device.installLibrary({"UmbraneApplications",
                           "/Library/MobileSubstrate/DynamicLibraries/UmbraneApplications.dylib",
                           [](const sim::Identity& identity) { return identity.isApplication; },
                           {umbraneapps::registerLibraryClasses, umbraneapps::initialiseBlanket,
                            umbraneapps::initialiseChrome, umbraneapps::initialiseCrashReporter,
                            umbraneapps::initialiseCydia, umbraneapps::initialiseInstagram,
                            umbraneapps::initialiseMessenger, umbraneapps::initialiseSmartInvert,
                            umbraneapps::runStartup}});
    installEnabledApplications(device);
    // The quick toggles are bundles that their hosts find in their folders:
    // the switch panel (its own process) and Control Center (in SpringBoard).
    sim::installBundle(device, {"/Library/Switches/umbraneswitch.bundle",
                                bundleInfo(kUmbraneSwitch, "umbraneswitch", "umbraneswitchSwitch", "Umbrane"),
                                {toggles::loadUmbraneSwitch},
                                {}});
    plist::Dict moduleInfo = bundleInfo(kUmbraneModule, "UmbraneToggle", "CTXTestModule", "Umbrane");
    moduleInfo.set("CFBundleIconFile", "Icon");
    sim::installBundle(device, {"/Library/ControlCenter/Bundles/UmbraneToggle.bundle",
                                moduleInfo,
                                {toggles::loadUmbraneToggle},
                                {{"Icon@2x.png", moduleGlyphPng(29, 2)}}});
    installSettingsBundle(device);
}

std::unique_ptr<sim::Device> makeDevice(sim::DeviceOptions options) {
    auto device = std::make_unique<sim::Device>(std::move(options));
    sim::addHostFrameworks(*device);
    installDeliverables(*device);
    installBuiltInProfiles(*device);
    return device;
}

}  // namespace loader
