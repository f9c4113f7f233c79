#include "toggles/UmbraneSwitch.h"

#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "common/SwitchPanel.h"
#include "common/SystemSettings.h"
#include "toggles/DarkModeSetting.h"

namespace toggles {

namespace {

id Switch_title(id, SEL, id) { return ns::string("Umbrane"); }

long Switch_state(id, SEL, id) {
    return darkModeSetting() ? switchpanel::kSwitchStateOn : switchpanel::kSwitchStateOff;
}

// Always the opposite of the recorded state, whatever the panel asks for: the
// panel's idea of the state may be stale, the file is not.
void Switch_applyState(id, SEL, long, id) {
    const bool on = !darkModeSetting();
    host::distributedPost(on ? names::kDarkModeTurnedOn : names::kDarkModeTurnedOff);
    prefs::setValueInFile(prefs::kSettingsFile, prefs::key::kEnabled, on);
    prefs::publishDarkModeState(on);
    host::darwinPost(on ? names::kApplicationsEnable : names::kApplicationsDisable);
}

}  // namespace

void loadUmbraneSwitch() {
    Class base = host::lookUpClass("NSObject");
    if (!base) return;
    Class cls = host::createSubclass(base, "umbraneswitchSwitch");
    if (!cls) return;
    hooks::Group()
        .add<&Switch_title>(cls, switchpanel::kTitleForIdentifier)
        .add<&Switch_state>(cls, switchpanel::kStateForIdentifier)
        .add<&Switch_applyState>(cls, switchpanel::kApplyStateForIdentifier);
    host::registerClass(cls);
}

}  // namespace toggles
