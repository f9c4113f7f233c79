// What the stock applications' rows share: the fixed colours, the layer
// filters, safe access to subviews and private getters, and the shapes of
// the families most rows follow (invert with a change listener, background
// with a change listener, hide with a change listener).
#pragma once

#include "applications/AppViews.h"
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"

namespace umbraneapps::stock {

using views::dark;
using views::eclipsed;
using colours::primary;
using colours::secondary;

// The fixed colours, built as the rows say.
inline id white1() { return color::white(1, 1); }       // white 1.0, alpha 1.0
inline id transparent() { return color::white(0, 0); }  // white 0.0, alpha 0.0
inline id black1() { return color::white(0, 1); }       // white 0.0, alpha 1.0

// The subview stored in the instance variable `name`, or none.
inline id iv(id object, const char* name) { return object ? host::ivar(object, name) : nullptr; }
// A private getter's result, sent only when the object answers it, so an
// application whose class lacks the getter keeps running.
inline id get(id object, const char* getter) {
    SEL s = sel(getter);
    return object && host::respondsTo(object, s) ? send<id>(object, s) : nullptr;
}
inline id layerOf(id view) { return get(view, "layer"); }

inline void setBackground(id view, id colour) { send<void>(view, sel("setBackgroundColor:"), colour); }
inline id backgroundOf(id view) { return send<id>(view, sel("backgroundColor")); }
inline void setHidden(id view, bool hidden) { send<void>(view, sel("setHidden:"), hidden); }
inline void setAlpha(id view, double alpha) { send<void>(view, sel("setAlpha:"), alpha); }

// A layer filter of the given type, made through "CAFilter".
inline id filter(const char* type) {
    return send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string(type));
}
inline void setFilters(id layer, id filters) { send<void>(layer, sel("setFilters:"), filters); }
// One "colorInvert" filter on the layer / none.
inline void invert(id layer) {
    if (layer) setFilters(layer, ns::array({filter("colorInvert")}));
}
inline void clearFilters(id layer) { setFilters(layer, nullptr); }

// Becomes a change listener once (guarded by the generated `hasChangeListener`).
inline void listen(id object) { listener::registerNotificationListener(object); }

// The class name test of the rows: the name of the class the object reports
// contains `part`; none contains nothing.
inline bool named(id object, const char* part) { return object && ns::classNameContains(object, part); }
inline id superviewOf(id view) { return get(view, "superview"); }

// Family A: invert with a change listener. `Row` gives the class, the targets
// and what the handlers do; `layoutSubviews` (or the row's layout method) is
// previous; Eclipse guard; if dark, apply the dark look; register.
//
//   struct Row {
//       static constexpr const char* name = "...";
//       static constexpr const char* layout = "layoutSubviews";
//       static void darkAtLayout(id self);   // what layout does while dark
//       static void enable(id self);
//       static void disable(id self);
//   };
template <class Row>
struct ListeningFamily {
    static void layout(id self, SEL cmd) {
        hooks::previous<&layout>(self, cmd);
        if (eclipsed(self)) return;
        if (dark()) Row::darkAtLayout(self);
        listen(self);
    }
    static void enable(id self, SEL, id) { Row::enable(self); }
    static void disable(id self, SEL, id) { Row::disable(self); }

    static void install(hooks::Group& group) {
        group.hook<&layout>(Row::name, Row::layout)
            .template add<&enable>(Row::name, "enableNotification:")
            .template add<&disable>(Row::name, "disableNotification:")
            .boolProperty(Row::name, "hasChangeListener");
    }
};

// The common form of family A: the target layers are inverted at layout while
// dark and in `enableNotification:`, their filters cleared in `disableNotification:`.
template <const char* Name, id (*Target)(id)>
struct InvertRow {
    static constexpr const char* name = Name;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { invert(Target(self)); }
    static void enable(id self) { invert(Target(self)); }
    static void disable(id self) { clearFilters(Target(self)); }
};

inline id ownLayer(id self) { return layerOf(self); }

// Family E: the target view is hidden at layout while dark and in
// `enableNotification:`, shown in `disableNotification:`.
template <const char* Name, id (*Target)(id)>
struct HideRow {
    static constexpr const char* name = Name;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { setHidden(Target(self), true); }
    static void enable(id self) { setHidden(Target(self), true); }
    static void disable(id self) { setHidden(Target(self), false); }
};

// An accessor pair that ignores what it is given and reads none.
template <const char* Name>
struct NoBackground {
    static void set(id, SEL, id) {}
    static id read(id, SEL) { return nullptr; }
    static void install(hooks::Group& group) {
        group.hook<&set>(Name, "setBackgroundColor:").template hook<&read>(Name, "backgroundColor");
    }
};

// Setter and getter that replace the colour by primary while dark.
template <const char* Name>
struct PrimaryWhileDark {
    static void set(id self, SEL cmd, id colour) { hooks::previous<&set>(self, cmd, dark() ? primary() : colour); }
    static id read(id self, SEL cmd) {
        id colour = hooks::previous<&read>(self, cmd);
        return dark() ? primary() : colour;
    }
    static void install(hooks::Group& group) {
        group.hook<&set>(Name, "setBackgroundColor:").template hook<&read>(Name, "backgroundColor");
    }
};

}  // namespace umbraneapps::stock
