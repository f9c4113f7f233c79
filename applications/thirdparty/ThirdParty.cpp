/*
 * Decides whether an outside application's file themes this process: the switch handlers and the
 * flag are set first, then hooks install only if the bundle identifier passes the Admission and
 * appears in the user's application list.
 */
#include "applications/thirdparty/ThirdParty.h"

#include "common/ApplicationList.h"
#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

#include <algorithm>

namespace umbraneapps::thirdparty {

bool Admission::admits(std::string_view bundleIdentifier) const {
    // A non-empty only_ wins and excluded_ is ignored; otherwise any identifier not in the list is
    // admitted.
    if (!only_.empty()) return bundleIdentifier == only_;
    return std::find(excluded_.begin(), excluded_.end(), bundleIdentifier) == excluded_.end();
}

bool initialise(Flag flag, host::CenterCallback enable, host::CenterCallback disable, const Admission& admission,
                void (*install)(hooks::Group&)) {
    host::darwinObserve(names::kApplicationsEnable, enable);
    host::darwinObserve(names::kApplicationsDisable, disable);
    appState().*flag =
        prefs::boolForKey(prefs::settingsDictionary(prefs::kSettingsFile), prefs::key::kEnabled, true);

    std::optional<std::string> bundle = host::bundleIdentifier();
    // A process with no bundle identifier stops here as well.
    if (!bundle || !admission.admits(*bundle)) return false;
    if (!applist::listContains(prefs::kAppListIdentifier, prefs::key::kEnabledApps, *bundle)) return false;
    hooks::Group group;
    install(group);
    return true;
}

}  // namespace umbraneapps::thirdparty
