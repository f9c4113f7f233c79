// The Instagram file: the fifth initialiser of the library.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "common/Host.h"
#include "common/NotificationNames.h"

namespace umbraneapps::social {

namespace {

void enableDarkInsta(const char*) { listenerEnable(); }
void disableDarkInsta(const char*) { listenerDisable(); }

}  // namespace

}  // namespace umbraneapps::social

namespace umbraneapps {

void initialiseInstagram() {
    host::darwinObserve(names::kApplicationsEnable, &social::enableDarkInsta);
    host::darwinObserve(names::kApplicationsDisable, &social::disableDarkInsta);
}

}  // namespace umbraneapps
