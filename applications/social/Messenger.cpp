// The Messenger file: the sixth initialiser of the library.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "common/Host.h"
#include "common/NotificationNames.h"

namespace umbraneapps::social {

namespace {

void enableDarkMessenger(const char*) { listenerEnable(); }
void disableDarkMessenger(const char*) { listenerDisable(); }

}  // namespace

}  // namespace umbraneapps::social

namespace umbraneapps {

void initialiseMessenger() {
    host::darwinObserve(names::kApplicationsEnable, &social::enableDarkMessenger);
    host::darwinObserve(names::kApplicationsDisable, &social::disableDarkMessenger);
}

}  // namespace umbraneapps
