/*
 * Makes page classes at run time as subclasses of the kit's list controller, and only registers
 * them once every method row is added. Each super call looks the selector up on the superclass of
 * the named page class, not on the receiver's class. Every page's specifiers are loaded from the
 * Root resource once and then served from an object retained on the page.
 */
#include "settings/PageClass.h"

#include "common/Foundation.h"
#include "settings/PageKit.h"

namespace pages {

namespace {

IMP superImplementation(const char* className, SEL s) {
    return host::implementationLookup(host::superclass(host::lookUpClass(className)), s);
}

// Only its address is used, as the association key.
const char kSpecifiersKey = 0;

}  // namespace

Class definePage(const char* name, std::initializer_list<MethodRow> methods) {
    Class base = host::lookUpClass(pagekit::kListController);
    if (!base) return nullptr;
    Class cls = host::createSubclass(base, name);
    if (!cls) return nullptr;
    for (const MethodRow& m : methods) host::addMethod(cls, sel(m.selector), m.imp, m.types);
    host::registerClass(cls);
    return cls;
}

id superInit(id self, const char* className) {
    static SEL init = sel("init");
    IMP imp = superImplementation(className, init);
    return imp ? callImp<id>(imp, self, init) : nullptr;
}

void superViewWillAppear(id self, const char* className, bool animated) {
    static SEL s = sel("viewWillAppear:");
    if (IMP imp = superImplementation(className, s)) callImp<void>(imp, self, s, animated);
}

id cachedSpecifiers(id self, SEL) {
    if (id cached = host::associated(self, &kSpecifiersKey)) return cached;
    id rows = send<id>(self, sel("loadRowsFromResource:target:"), ns::string("Root"), self);
    host::setAssociated(self, &kSpecifiersKey, rows, Association::Retain);
    return rows;
}

}  // namespace pages
