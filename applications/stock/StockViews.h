// What the stock applications' rows share: the fixed colours, the layer
// filters, access to subviews and private getters (common/ViewHelpers.h), and
// the shapes of the families most rows follow (invert with a change listener,
// background with a change listener, hide with a change listener).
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

using views::get;
using views::iv;
using views::layerOf;
using views::setAlpha;
using views::setBackground;
using views::setHidden;
using views::clearLayerFilters;
using views::invertLayer;

inline id backgroundOf(id view) { return send<id>(view, sel("backgroundColor")); }

// Layer filters beyond one inversion: a filter of the given type, made
// through "CAFilter", and a layer's whole list.
inline id filter(const char* type) { return views::filterOfType(ns::string(type)); }
inline void setFilters(id layer, id filters) { send<void>(layer, sel("setFilters:"), filters); }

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
    static void darkAtLayout(id self) { invertLayer(Target(self)); }
    static void enable(id self) { invertLayer(Target(self)); }
    static void disable(id self) { clearLayerFilters(Target(self)); }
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

// A view that never lays out or moves: its layout and frame calls do nothing.
template <const char* Name>
struct Frozen {
    static void layout(id, SEL) {}
    static void setFrame(id, SEL, CGRect) {}
    static void install(hooks::Group& group) {
        group.hook<&layout>(Name, "layoutSubviews").template hook<&setFrame>(Name, "setFrame:");
    }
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
