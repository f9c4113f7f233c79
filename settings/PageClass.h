// The bundle's pages are classes made at run time under the kit's page class,
// when the Settings application loads the bundle: one table of methods a page.
#pragma once

#include "common/Send.h"

#include <initializer_list>

namespace pages {

struct MethodRow {
    const char* selector;
    IMP imp;
    const char* types;
};

template <auto Fn>
MethodRow method(const char* selector) {
    return {selector, reinterpret_cast<IMP>(Fn), encoding::ofFunction(Fn)};
}

// Creates, fills and registers the page class `name`; none when the kit is
// missing or the name is taken.
Class definePage(const char* name, std::initializer_list<MethodRow> methods);

// The kit's implementations, reached past the page class `className`.
id superInit(id self, const char* className);
void superViewWillAppear(id self, const char* className, bool animated);

// `specifiers` of every page: the standard rows of the bundle's "Root"
// resource, loaded with the page as target on first use and cached.
id cachedSpecifiers(id self, SEL);

}  // namespace pages
