// An application with the application library loaded, entered for the whole
// test: admitted on both application lists (or not), launched in dark or
// light mode, and dark mode switched the way the switches reach
// applications, through the Darwin notifications.
#pragma once

#include "applications/AppState.h"
#include "applications/UmbraneApplications.h"
#include "common/SettingsFile.h"
#include "tests/support/ThemingFixture.h"

#include <string>
#include <vector>

namespace testing_support {

class AppFixture : public ThemingFixture {
protected:
    // A stock application the main group themes.
    static sim::Identity notes() { return sim::identities::stockApplication("com.apple.mobilenotes", "MobileNotes", "Notes"); }
    // A stock application the main group themes alone: on the list of those
    // the Blanket file leaves to the main group's own rows.
    static sim::Identity weather() { return sim::identities::stockApplication("com.apple.weather", "Weather", "Weather"); }

    // Puts `bundleIdentifier` on both lists: the enabled-applications file and
    // the user's selection on the applications page.
    void admit(const std::string& bundleIdentifier) {
        writeList(prefs::kEnabledAppsFile, {bundleIdentifier});
        writeList(prefs::kAppListFile, {bundleIdentifier});
    }
    // Writes `bundleIdentifiers` as the "Enabled Apps" array of `file`.
    void writeList(const char* file, const std::vector<std::string>& bundleIdentifiers) {
        plist::Array apps(bundleIdentifiers.begin(), bundleIdentifiers.end());
        plist::Dict dict;
        dict.set(prefs::key::kEnabledApps, std::move(apps));
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(std::move(dict)), device().hostPath(file)));
    }
    // The settings file with "enabled" set to `dark` (and any other keys).
    void writeAppSettings(bool dark, plist::Dict settings = {}) {
        settings.set(prefs::key::kEnabled, dark);
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(std::move(settings)), device().hostPath(prefs::kSettingsFile)));
    }

    // Settings whose custom application colours are five distinct ones, none
    // black or white, so that no rule's colour is mistaken for another's.
    static plist::Dict distinctColours(plist::Dict settings = {}) {
        settings.set(prefs::key::kEnableCustomApps, true);
        settings.set(prefs::key::kPrimaryColor, std::string("#101418"));
        settings.set(prefs::key::kSecondaryColor, std::string("#202830"));
        settings.set(prefs::key::kTextColor, std::string("#F0F0E0"));
        settings.set(prefs::key::kTintColor, std::string("#30A050"));
        settings.set(prefs::key::kSecondaryTextColor, std::string("#E08030"));
        return settings;
    }

    // Admits `identity`, writes the settings and launches it with the
    // library loaded; the rest of the test runs inside it.
    void launchApp(sim::Identity identity = notes(), bool dark = true, plist::Dict settings = {}) {
        ASSERT_TRUE(identity.bundleIdentifier);
        admit(*identity.bundleIdentifier);
        writeAppSettings(dark, std::move(settings));
        start({}, std::move(identity));
    }

    // Dark mode on or off as the controller and the switch tell applications:
    // the settings file records it, then the Darwin notification goes out.
    void switchApps(bool on) {
        ASSERT_TRUE(prefs::setValueInFile(prefs::kSettingsFile, prefs::key::kEnabled, on));
        host::darwinPost(on ? names::kApplicationsEnable : names::kApplicationsDisable);
    }

    static umbraneapps::AppState& appState() { return umbraneapps::appState(); }
};

}  // namespace testing_support
