/*
 * Decides which stock applications' processes receive each framework, and registers those
 * frameworks with a device. identityOf builds the identity an application is launched with from a
 * StockApp. Each livesIn predicate matches an identity's bundle identifier against one or more
 * StockApps through isOneOf. addStockApplications then pairs each predicate with its installer in
 * one framework entry. ContactsUI is the only entry whose predicate names more than one
 * application: Contacts, Phone and Messages.
 */
#include "sim/apps/StockApps.h"

#include <initializer_list>

namespace sim::apps {

namespace {

// An identity with no bundle identifier gives false. Otherwise the result is true at the first app
// whose bundleIdentifier equals it, and false when none does, including for an empty list.
bool isOneOf(const Identity& identity, std::initializer_list<StockApp> apps) {
    if (!identity.bundleIdentifier) return false;
    for (const StockApp& app : apps)
        if (*identity.bundleIdentifier == app.bundleIdentifier) return true;
    return false;
}

}  // namespace

Identity identityOf(const StockApp& app) {
    // For kMaps this gives "/Applications/Maps.app/Maps". The path goes in twice, once alone and
    // once as a one-element list; the third field stays empty and the last is true.
    std::string path = std::string("/Applications/") + app.name + ".app/" + app.name;
    return {app.name, app.bundleIdentifier, std::nullopt, path, {path}, true};
}

bool livesInAppStore(const Device&, const Identity& i) { return isOneOf(i, {kAppStore}); }
bool livesInPhone(const Device&, const Identity& i) { return isOneOf(i, {kPhone}); }
// Phone matches both this and livesInPhone, so a Phone process gets two frameworks.
bool livesWithContactsUI(const Device&, const Identity& i) { return isOneOf(i, {kContacts, kPhone, kMessages}); }
bool livesInWallet(const Device&, const Identity& i) { return isOneOf(i, {kWallet}); }
bool livesInPhotos(const Device&, const Identity& i) { return isOneOf(i, {kPhotos}); }
bool livesInMaps(const Device&, const Identity& i) { return isOneOf(i, {kMaps}); }
bool livesInMail(const Device&, const Identity& i) { return isOneOf(i, {kMail}); }
bool livesInTV(const Device&, const Identity& i) { return isOneOf(i, {kTV}); }
bool livesInNews(const Device&, const Identity& i) { return isOneOf(i, {kNews}); }
bool livesInShortcuts(const Device&, const Identity& i) { return isOneOf(i, {kShortcuts}); }
bool livesInHealth(const Device&, const Identity& i) { return isOneOf(i, {kHealth}); }
bool livesInMusic(const Device&, const Identity& i) { return isOneOf(i, {kMusic}); }
bool livesInSafari(const Device&, const Identity& i) { return isOneOf(i, {kSafari}); }
bool livesInSettings(const Device&, const Identity& i) { return isOneOf(i, {kSettings}); }
bool livesInPackages(const Device&, const Identity& i) { return isOneOf(i, {kPackages}); }

// Each line pairs a name, a placement predicate and an installer, with the last field null. The
// installers are defined in the per-application source files.
void addStockApplications(Device& device) {
    device.addFramework({"App Store", livesInAppStore, installAppStore, nullptr});
    device.addFramework({"Phone", livesInPhone, installPhone, nullptr});
    device.addFramework({"ContactsUI", livesWithContactsUI, installContactsUI, nullptr});
    device.addFramework({"Wallet", livesInWallet, installWallet, nullptr});
    device.addFramework({"Photos", livesInPhotos, installPhotos, nullptr});
    device.addFramework({"Maps", livesInMaps, installMaps, nullptr});
    device.addFramework({"Mail", livesInMail, installMail, nullptr});
    device.addFramework({"TV", livesInTV, installTV, nullptr});
    device.addFramework({"News", livesInNews, installNews, nullptr});
    device.addFramework({"Shortcuts", livesInShortcuts, installShortcuts, nullptr});
    device.addFramework({"Health", livesInHealth, installHealth, nullptr});
    device.addFramework({"Music", livesInMusic, installMusic, nullptr});
    // The completion view belongs to Safari's process, matched by kSafari's bundle identifier.
    device.addFramework({"Safari completions", livesInSafari, installSafariCompletion, nullptr});
    device.addFramework({"Settings panes", livesInSettings, installSettingsPanes, nullptr});
    // The package manager is matched by kPackages.
    device.addFramework({"Package manager", livesInPackages, installPackageViews, nullptr});
}

}  // namespace sim::apps
