/*
 * Builds UIKit's private alert and action-sheet views from kRows, then adds three methods to them.
 * A row becomes a class only when the process lacks that class and has its superclass. It gets the
 * row's instance variables and object properties. The added methods return a fresh label, send the
 * blending separator's filter initialiser to the superclass's init, and make the background
 * highlight view on demand.
 */
#include "sim/alerts/AlertViews.h"

#include "sim/uikit/Support.h"

#include <initializer_list>

namespace sim {

namespace {

// One class to build: its name, the superclass it must find, and the instance variables and object
// properties to give it.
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

// A fresh label for an action's title (+1, as the name says).
id newLabel(id, SEL) { return allocInit("UILabel"); }

// The filter, colour and mode arguments are ignored; initialisation is done by the superclass's
// plain init.
id initWithFilters(id self, SEL, id, id, id) {
    return superSend<id>("_UIInterfaceActionBlendingSeparatorView", self, sel("init"));
}

// Does nothing once a highlight view is set. Otherwise it makes one, stores it through the
// property and inserts it at index 0, behind every other subview.
void reloadHighlightView(id self, SEL) {
    static SEL getter = sel("backgroundHighlightView"), setter = sel("setBackgroundHighlightView:");
    if (send<id>(self, getter)) return;
    id highlight = host::make("UIView");
    send<void>(self, setter, highlight);
    send<void>(self, sel("insertSubview:atIndex:"), highlight, 0L);
}

// Looks the class up first, so nothing is added where the class is missing. A class the process
// already had still receives the method.
template <class R, class... A>
void addMethod(Runtime& rt, const char* className, const char* name, R (*fn)(id, SEL, A...)) {
    if (Class cls = rt.lookUp(className))
        rt.addMethod(cls, sel(name), reinterpret_cast<IMP>(fn), encoding::ofFunction(fn));
}

}  // namespace

void installAlertViews(Runtime& rt) {
    for (const Row& row : kRows) {
        if (rt.lookUp(row.name) || !rt.lookUp(row.superclass)) continue;
        ClassBuilder<> b(rt, row.name, row.superclass);
        for (const char* ivar : row.ivars) b.ivar(ivar);
        for (const char* property : row.properties) b.objectProperty(property);
    }
    addMethod(rt, "_UIInterfaceActionLabelsPropertyView", "_newLabel", &newLabel);
    addMethod(rt, "_UIInterfaceActionBlendingSeparatorView",
              "initWithTopLevelFilters:compositingColors:compositingFilterModes:", &initWithFilters);
    addMethod(rt, "_UIInterfaceActionSystemRepresentationView", "_reloadBackgroundHighlightView",
              &reloadHighlightView);
}

}  // namespace sim
