// The Cydia file: the fourth initialiser of the library.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "common/Host.h"
#include "common/NotificationNames.h"

namespace umbraneapps::cydia {

namespace {

void enableDarkCydia(const char*) { listenerEnable(); }
void disableDarkCydia(const char*) { listenerDisable(); }

}  // namespace

}  // namespace umbraneapps::cydia

namespace umbraneapps {

void initialiseCydia() {
    host::darwinObserve(names::kApplicationsEnable, &cydia::enableDarkCydia);
    host::darwinObserve(names::kApplicationsDisable, &cydia::disableDarkCydia);
}

}  // namespace umbraneapps
