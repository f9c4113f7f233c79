// The smart-invert file: the seventh initialiser of the library, the last before the main file.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "common/Host.h"
#include "common/NotificationNames.h"

namespace umbraneapps::smartinvert {

namespace {

void enableDarkInvert(const char*) { listenerEnable(); }
void disableDarkInvert(const char*) { listenerDisable(); }

}  // namespace

}  // namespace umbraneapps::smartinvert

namespace umbraneapps {

void initialiseSmartInvert() {
    host::darwinObserve(names::kApplicationsEnable, &smartinvert::enableDarkInvert);
    host::darwinObserve(names::kApplicationsDisable, &smartinvert::disableDarkInvert);
}

}  // namespace umbraneapps
