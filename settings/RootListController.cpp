// UMBRootListController: the bundle's first page. Master switch, links to the
// profile editors, the application list, the event service and the patches,
// the segment switches and the respring request.
#include "settings/Pages.h"

#include "common/ApplicationList.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/SettingsPaths.h"
#include "settings/PageClass.h"
#include "settings/PageKit.h"
#include "settings/SettingRows.h"

namespace pages {

namespace {

// Registered by defineRootPage and named to superInit so that init reaches the superclass.
constexpr char kClass[] = "UMBRootListController";
// Handed to the event service's listener page as its listener name in Root_triggersSupport.
constexpr char kSwitchListener[] = "switch-flip.com.harrowdel.umbraneswitch";

// The child pages live as long as the root page.
const char kPatchesPage = 0, kBlurEditor = 0, kAppEditor = 0;

// The tint for every external-link row on this page.
id linkColour() { return color::rgba(0, 0.478, 1, 1); }

// Retains child as an object associated with self under key, so it is released with the page. The
// three char constants' distinct addresses keep the keys apart; their value 0 plays no part.
void keepChild(id self, const void* key, id child) { host::setAssociated(self, key, child, Association::Retain); }

id newPage(const char* className) { return host::make(className); }

// Inserts the blocks in the order they are shown, keeping the three page-link rows in locals. The
// child pages are made at the end and attached to those rows, so each is ready before its row is
// first tapped.
id Root_init(id self, SEL) {
    self = superInit(self, kClass);
    // Returns nullptr, building nothing, when the superclass init fails.
    if (!self) return nullptr;
    using pagekit::container;
    using pagekit::insertBlock;

    insertBlock(self, pagekit::sectionHeader("UmbraneXI", "System wide dark mode for iOS 11."));
    insertBlock(self, container({settingSwitch(prefs::key::kEnabled, true, "Enable", "Toggle UmbraneXI.")}));
    id blurLink = pagekit::pageLinkRow("Blur Settings", "Control blur profiles.");
    insertBlock(self, container({blurLink}));
    id appLink = pagekit::pageLinkRow("Application Settings", "Control application profiles.");
    insertBlock(self, container({appLink}));
    insertBlock(self, container({pagekit::externalLinkRow("Enabled Applications", "Applications for dark mode.",
                                                          linkColour(), self, sel("selectSystemApps"))}));
    // Checked once, at init: the Triggers row appears only if the event service library's file
    // existed then.
    if (eventServiceInstalled())
        insertBlock(self, container({pagekit::externalLinkRow("Triggers", "Toggle Umbrane when...", linkColour(), self,
                                                              sel("triggersSupport"))}));
    id patchesLink = pagekit::pageLinkRow("Patches", "Enable optional patches.");
    insertBlock(self, container({patchesLink}));
    insertBlock(self, pagekit::sectionHeader("Segments", "Enable segments."));
    insertBlock(self, container({
                          settingSwitch(prefs::key::kDarkFolders, true, "Dark Folders", "Dark folder effect."),
                          settingSwitch(prefs::key::kEnableDock, true, "Dark Dock", "Dark dock effect."),
                          settingSwitch(prefs::key::kEnableWidgets, true, "Dark Widgets", "Dark widgets effect."),
                          settingSwitch(prefs::key::kEnableNotifications, true, "Dark Notifications",
                                        "Dark notifications effect."),
                          settingSwitch(prefs::key::kEnableMedia, true, "Dark Media", "Dark media controls effect."),
                          settingSwitch(prefs::key::kEnableAlerts, true, "Dark Alerts", "Theme alerts and popups."),
                      }));
    insertBlock(self, container({pagekit::externalLinkRow("Respring", "Respring to enact changes.", linkColour(), self,
                                                          sel("respring"))}));

    // Each child page is kept by association before it is set as its link's target, so the page,
    // not the row, is what keeps it alive.
    id patches = newPage(kPatchesListController);
    id blur = newPage(kAdvancedListController);
    id apps = newPage(kAdvancedApplicationListController);
    keepChild(self, &kPatchesPage, patches);
    keepChild(self, &kBlurEditor, blur);
    keepChild(self, &kAppEditor, apps);
    pagekit::setViewController(patchesLink, patches);
    pagekit::setViewController(blurLink, blur);
    pagekit::setViewController(appLink, apps);
    return self;
}

// Only posts the Darwin notification; the respring itself is left to whichever process listens for
// that name.
void Root_respring(id, SEL) { host::darwinPost(names::kRespring); }

// Pushes the application picker for the enabled-apps list, then sets the back button to show on
// this page's navigation item.
void Root_selectSystemApps(id self, SEL) {
    id picker = applist::pickApplications(prefs::kAppListIdentifier, prefs::key::kEnabledApps);
    pagekit::push(self, picker);
    send<void>(send<id>(self, sel("navigationItem")), sel("setHidesBackButton:"), false);
}

void Root_triggersSupport(id self, SEL) {
    // The listener class is looked up by name at tap time. When the event service has not loaded
    // it, the tap does nothing.
    Class listenerPage = host::lookUpClass(kListenerSettingsClass);
    if (!listenerPage) return;
    id page = host::autorelease(send<id>(send<id>(listenerPage, sel("alloc")), sel("init")));
    send<void>(page, sel("setListenerName:"), ns::string(kSwitchListener));
    pagekit::push(self, page);
}

}  // namespace

// True when the event service library's file has a stamp, that is, when it exists at that path.
bool eventServiceInstalled() { return host::fileStamp(kEventServiceLibrary).has_value(); }

// Registers the root page's methods; its specifiers come from the shared cachedSpecifiers.
void defineRootPage() {
    definePage(kClass, {
                           method<&Root_init>("init"),
                           method<&cachedSpecifiers>("specifiers"),
                           method<&Root_respring>("respring"),
                           method<&Root_selectSystemApps>("selectSystemApps"),
                           method<&Root_triggersSupport>("triggersSupport"),
                       });
}

}  // namespace pages
