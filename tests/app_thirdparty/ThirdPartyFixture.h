// An outside application with the application library loaded: on the user's
// application list only (so the main file leaves it alone unless a test puts
// it on the enabled-applications file too), launched dark or light.
#pragma once

#include "applications/Listener.h"
#include "sim/apps/ThirdPartyApps.h"
#include "tests/support/AppFixture.h"

namespace testing_support {

class ThirdPartyFixture : public AppFixture {
protected:
    static sim::Identity crashReporter() { return sim::apps::crashReporter(); }
    static sim::Identity chrome() { return sim::apps::chrome(); }
    static sim::Identity outsideApp(const std::string& bundleIdentifier = "com.example.notebook") {
        return sim::apps::userApplication(bundleIdentifier, "Notebook");
    }

    // Launches `identity` with `listed` on the user's application list.
    void launchListed(sim::Identity identity, bool dark, const std::vector<std::string>& listed,
                      plist::Dict settings = {}) {
        writeList(prefs::kAppListFile, listed);
        writeAppSettings(dark, std::move(settings));
        start({}, std::move(identity));
    }
    void launchThirdParty(sim::Identity identity, bool dark = true, plist::Dict settings = {}) {
        std::string bundle = *identity.bundleIdentifier;
        launchListed(std::move(identity), dark, {bundle}, std::move(settings));
    }

    static color::RGBA primary() { return rgba(umbraneapps::profileColour(umbraneapps::ProfileColour::Primary)); }
    static color::RGBA textColour(id label) { return rgba(send<id>(label, sel("textColor"))); }
    static void setTextColour(id label, id colour) { send<void>(label, sel("setTextColor:"), colour); }
    static void setBackground(id view, id colour) { send<void>(view, sel("setBackgroundColor:"), colour); }
    static color::RGBA tint(id view) { return rgba(send<id>(view, sel("tintColor"))); }
};

inline const color::RGBA kWhite{1, 1, 1, 1};
inline const color::RGBA kBlack{0, 0, 0, 1};
inline const color::RGBA kRed{1, 0, 0, 1};
inline const color::RGBA kNone{0, 0, 0, 0};

}  // namespace testing_support
