// The Chrome file: the second initialiser of the library.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "common/Host.h"
#include "common/NotificationNames.h"

namespace umbraneapps::chrome {

namespace {

void enableDarkChrome(const char*) { listenerEnable(); }
void disableDarkChrome(const char*) { listenerDisable(); }

}  // namespace

}  // namespace umbraneapps::chrome

namespace umbraneapps {

void initialiseChrome() {
    host::darwinObserve(names::kApplicationsEnable, &chrome::enableDarkChrome);
    host::darwinObserve(names::kApplicationsDisable, &chrome::disableDarkChrome);
}

}  // namespace umbraneapps
