// UMBPatchesListController and UMBTriggersListController: optional patches,
// one switch row per container. The triggers page shows the first five.
#include "settings/Pages.h"

#include "common/SettingsPaths.h"
#include "settings/PageClass.h"
#include "settings/PageKit.h"
#include "settings/SettingRows.h"

#include <cstddef>

namespace pages {

namespace {

struct PatchRow {
    const char* key;
    bool fallback;
    const char* header;
    const char* subtitle;
};

using namespace prefs::key;
// The order matters: the triggers page takes the first kTriggerRows entries, Invert Page Dots
// through Launch Screens.
constexpr PatchRow kPatches[] = {
    {kPageDots, false, "Invert Page Dots", "Invert SpringBoard page indicators."},
    {kReplyNotification, false, "Messages Reply Notification", "Darkify message reply notification view."},
    {kReplyHeader, false, "Dark Reply Headers", "Darkify reply notification headers."},
    {kWhiteHeaders, false, "White Header Text", "Disable visual effect on notification headers."},
    {kHijackSnap, false, "Launch Screens", "Theme App Launch Screens."},
    {kDarkKeyboard, true, "Dark Keyboard", "Darken keyboard within apps."},
    {kIgnoreAirPods, false, "Ignore Device Alerts", "Ignore device connection alerts."},
    {kEnableCSS, true, "Enable Dark CSS", "Enable dark websitse in Safari."},
};
constexpr std::size_t kTriggerRows = 5;

// Adds a header block, then one container per patch, each holding a single switch. `rows` must not
// exceed the eight entries of kPatches, which is indexed directly.
id build(id self, std::size_t rows) {
    pagekit::insertBlock(self, pagekit::sectionHeader("Patches", "Optional patches."));
    for (std::size_t i = 0; i < rows; ++i) {
        const PatchRow& p = kPatches[i];
        pagekit::insertBlock(self, pagekit::container({settingSwitch(p.key, p.fallback, p.header, p.subtitle)}));
    }
    return self;
}

id Patches_init(id self, SEL) {
    // The kit's init runs first; when it returns nil, nothing is built and nil is returned.
    self = superInit(self, kPatchesListController);
    return self ? build(self, std::size(kPatches)) : nullptr;
}

id Triggers_init(id self, SEL) {
    self = superInit(self, kTriggersListController);
    return self ? build(self, kTriggerRows) : nullptr;
}

}  // namespace

void definePatchesPages() {
    // Both classes share the patch table and cachedSpecifiers. They differ only in init, which
    // builds all eight rows or the first five.
    definePage(kPatchesListController, {method<&Patches_init>("init"), method<&cachedSpecifiers>("specifiers")});
    definePage(kTriggersListController, {method<&Triggers_init>("init"), method<&cachedSpecifiers>("specifiers")});
}

}  // namespace pages
