// The crash-reporter file: the third initialiser of the library.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "common/Host.h"
#include "common/NotificationNames.h"

namespace umbraneapps::chrome {

namespace {

void enableDarkCrash(const char*) { listenerEnable(); }
void disableDarkCrash(const char*) { listenerDisable(); }

}  // namespace

}  // namespace umbraneapps::chrome

namespace umbraneapps {

void initialiseCrashReporter() {
    host::darwinObserve(names::kApplicationsEnable, &chrome::enableDarkCrash);
    host::darwinObserve(names::kApplicationsDisable, &chrome::disableDarkCrash);
}

}  // namespace umbraneapps
