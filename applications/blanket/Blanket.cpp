// The Blanket file: the first initialiser of the library.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "common/Host.h"
#include "common/NotificationNames.h"

namespace umbraneapps::blanket {

namespace {

void enableDarkBlanket(const char*) { listenerEnable(); }
void disableDarkBlanket(const char*) { listenerDisable(); }

}  // namespace

}  // namespace umbraneapps::blanket

namespace umbraneapps {

void initialiseBlanket() {
    host::darwinObserve(names::kApplicationsEnable, &blanket::enableDarkBlanket);
    host::darwinObserve(names::kApplicationsDisable, &blanket::disableDarkBlanket);
}

}  // namespace umbraneapps
