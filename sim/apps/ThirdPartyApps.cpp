/*
 * Places the views of common outside kits in every user-installed application, and one browser's
 * own views in that browser. An application counts as user-installed when its executable path
 * starts with the container folder, so no list of bundle identifiers is needed. userApplication
 * and chrome build such identities through identities::application. crashReporter is built as a
 * stock application instead and gets no framework here. addThirdPartyApplications registers both
 * frameworks.
 */
#include "sim/apps/ThirdPartyApps.h"

#include "common/Color.h"
#include "sim/device/Identities.h"
#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/PrivateClasses.h"

namespace sim::apps {

namespace {

// The trailing slash means a folder whose name merely begins with "Application" does not match.
constexpr char kContainers[] = "/var/containers/Bundle/Application/";

// The store kit's text view stores textColor as a property; the other kit views need only their
// superclass.
const PrivateClass kKitViews[] = {
    // The store kit's text view draws its text in its own colour.
    {"SKUIAttributedStringView", "UIView", {}, {"textColor"}},
    {"SCDiscoverFeedView", "UIView"},
    {"SCGradientView", "UIView"},
    {"GBTOpenSearchBarGradientView", "UIView"},
    {"RemindersCreationFooterView", "UIView"},
};

// Three suggestion cells keep _backgroundImageView as an instance variable; the most-visited cell
// keeps _iconView instead.
const PrivateClass kChromeViews[] = {
    // The bottom toolbar keeps its blur view in `blur`.
    {"SecondaryToolbarView", "UIView", {}, {"blur"}},
    {"ToolbarButton", "UIButton"},
    {"ContentSuggestionsCell", "UICollectionViewCell", {"_backgroundImageView"}},
    {"ContentSuggestionsArticlesHeaderCell", "UICollectionViewCell", {"_backgroundImageView"}},
    {"ContentSuggestionsFooterCell", "UICollectionViewCell", {"_backgroundImageView"}},
    {"ContentSuggestionsMostVisitedActionCell", "UICollectionViewCell", {"_iconView"}},
};

// The store kit's colour scheme answers grey text by default.
id schemeText(id, SEL) { return color::white(0.33, 1.0); }

}  // namespace

Identity userApplication(const std::string& bundleIdentifier, const std::string& name) {
    return identities::application(bundleIdentifier, name);
}
Identity chrome() { return userApplication(kChromeIdentifier, "Chrome"); }
Identity crashReporter() { return identities::stockApplication(kCrashReporterIdentifier, "CrashReporter", "CrashReporter"); }

bool livesInUserApplication(const Device&, const Identity& identity) {
    // A container path such as kContainers + "<UUID>/Name.app/Name" matches; an "/Applications/"
    // path does not.
    return identity.executablePath.starts_with(kContainers);
}
bool livesInChrome(const Device&, const Identity& identity) { return identity.bundleIdentifier == kChromeIdentifier; }

void installOutsideKits(Runtime& rt) {
    declare(rt, kKitViews);
    // The colour scheme is built only when no class of that name exists yet, so an existing one is
    // kept untouched. All three text colours answer the same grey from schemeText.
    if (!rt.lookUp("SKUIColorScheme"))
        ClassBuilder<>(rt, "SKUIColorScheme", "NSObject")
            .method("primaryTextColor", &schemeText)
            .method("secondaryTextColor", &schemeText)
            .method("highlightedTextColor", &schemeText);
}

void installChromeViews(Runtime& rt) { declare(rt, kChromeViews); }

void addThirdPartyApplications(Device& device) {
    device.addFramework({"Outside application kits", livesInUserApplication, installOutsideKits, nullptr});
    device.addFramework({"Chrome", livesInChrome, installChromeViews, nullptr});
}

}  // namespace sim::apps
