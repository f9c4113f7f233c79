/*
 * Reaches the application-list store by class name, so no link to it is needed: one call builds a
 * picker page for a list, the other asks the shared store whether a list holds a bundle.
 */
#include "common/ApplicationList.h"

#include "common/Foundation.h"

namespace applist {

id pickApplications(const std::string& identifier, const std::string& key) {
    Class picker = host::lookUpClass("APLApplicationPickerController");
    if (!picker) return nullptr;
    id page = send<id>(send<id>(picker, sel("alloc")), sel("initWithIdentifier:key:"), ns::string(identifier),
                       ns::string(key));
    // Autoreleasing balances the alloc, so the caller owns nothing.
    return host::autorelease(page);
}

bool listContains(const std::string& identifier, const std::string& key, const std::string& bundleIdentifier) {
    id store = send<id>(host::lookUpClass("APLApplicationList"), sel("sharedApplicationList"));
    return send<bool>(store, sel("listWithIdentifier:key:containsBundleIdentifier:"), ns::string(identifier),
                      ns::string(key), ns::string(bundleIdentifier));
}

}  // namespace applist
