#include "sim/alerts/AlertViews.h"

#include "sim/runtime/ClassBuilder.h"

#include <initializer_list>

namespace sim {

namespace {

struct Row {
    const char* name;
    const char* superclass;
    std::initializer_list<const char*> ivars;
    std::initializer_list<const char*> properties;
};

const Row kRows[] = {
    {"_UIAlertControllerView", "UIView", {"_titleLabel", "_messageLabel", "_detailMessageLabel"}, {}},
    {"_UIDimmingKnockoutBackdropView", "UIView", {}, {}},
    {"_UIAlertControlleriOSActionSheetCancelBackgroundView", "UIView", {}, {}},
    {"_UIInterfaceActionGroupView", "UIView", {}, {}},
    {"_UIInterfaceActionSystemRepresentationView", "UIView", {}, {"backgroundHighlightView"}},
    {"_UIInterfaceActionLabelsPropertyView", "UIView", {"_titleLabel"}, {}},
    {"_UIInterfaceActionBlendingSeparatorView", "UIView", {}, {}},
};

}  // namespace

void installAlertViews(Runtime& rt) {
    for (const Row& row : kRows) {
        if (rt.lookUp(row.name) || !rt.lookUp(row.superclass)) continue;
        ClassBuilder<> b(rt, row.name, row.superclass);
        for (const char* ivar : row.ivars) b.ivar(ivar);
        for (const char* property : row.properties) b.objectProperty(property);
    }
}

}  // namespace sim
