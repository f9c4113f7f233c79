#include "sim/apps/Safari.h"

#include "sim/runtime/ClassBuilder.h"

namespace sim {

namespace {

struct Row {
    const char* name;
    const char* superclass;
    const char* ivar;  // an instance variable the class keeps, or none
};

// Superclasses before subclasses. The toolbar keeps the view that paints its
// bar under "_backgroundView".
const Row kRows[] = {
    {"_SFNavigationBarBackdrop", "UIView", nullptr},
    {"BackgroundToolbar", "UIView", nullptr},
    {"BrowserToolbar", "UIView", "_backgroundView"},
};

}  // namespace

bool livesInBrowser(const Device&, const Identity& identity) {
    return identity.bundleIdentifier == kBrowserBundleIdentifier;
}

void installBrowserViews(Runtime& rt) {
    for (const Row& row : kRows) {
        if (rt.lookUp(row.name) || !rt.lookUp(row.superclass)) continue;
        ClassBuilder<> b(rt, row.name, row.superclass);
        if (row.ivar) b.ivar(row.ivar);
    }
}

}  // namespace sim
