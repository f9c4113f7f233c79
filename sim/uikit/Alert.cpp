/*
 * Implements the alert controller and its buttons, plus two helpers that act as a person on a
 * showing alert. The controller keeps its actions and text fields as retained objects in the order
 * added; typeIntoAlert writes to the first field, and pressAlertButton finds the first enabled
 * action with a matching title, dismisses the alert and only then runs that action's handler. It
 * also declares the two bare view classes an alert sheet is drawn with.
 */
#include "sim/uikit/Alert.h"

#include "common/Block.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

AlertControllerObject* A(id self) { return as<AlertControllerObject>(self); }

id actionWithTitle(id cls, SEL, id title, long style, id handler) {
    // alloc/init is sent to the receiving class, so a subclass gets its own type; the result is
    // autoreleased as a convenience constructor's is.
    id action = host::autorelease(send<id>(send<id>(cls, sel("alloc")), sel("init")));
    auto* a = as<AlertActionObject>(action);
    a->title = title;
    a->style = style;
    a->handler = handler;
    return action;
}

id alertWithTitle(id cls, SEL, id title, id message, long style) {
    id alert = host::autorelease(send<id>(send<id>(cls, sel("alloc")), sel("init")));
    send<void>(alert, sel("setTitle:"), title);
    A(alert)->message = message;
    A(alert)->preferredStyle = style;
    return alert;
}

void addAction(id self, SEL, id action) {
    // A nil action is dropped instead of stored.
    if (action) A(self)->actions.emplace_back(action);
}
id actions(id self, SEL) { return makeArray(A(self)->actions); }

// Only alerts take text fields; the configuration handler runs once the
// field exists.
void addTextField(id self, SEL, id configuration) {
    // On an action sheet the call does nothing, and the configuration block never runs.
    if (A(self)->preferredStyle != kAlertStyleAlert) return;
    A(self)->textFields.push_back(Strong::adopt(allocInit("UITextField")));
    // Runs after the field is appended, so textFields already includes the new field while the
    // block runs.
    host::invokeBlock(configuration);
}
id textFields(id self, SEL) { return makeArray(A(self)->textFields); }

}  // namespace

bool typeIntoAlert(id alert, const std::string& text) {
    auto* a = A(alert);
    if (a->textFields.empty()) return false;
    send<void>(a->textFields.front().get(), sel("setText:"), ns::stringWithBytes(text));
    return true;
}

bool pressAlertButton(id alert, const std::string& title) {
    // Loops over a copy, so the handler may add or remove actions without upsetting the loop; when
    // titles repeat, the first enabled one wins.
    for (const Strong& action : std::vector<Strong>(A(alert)->actions)) {
        auto* a = as<AlertActionObject>(action);
        if (!a->enabled || stringOf(a->title) != title) continue;
        // Dismissal and the handler could drop the other references to the alert or the action, so
        // both are held until this returns.
        Strong keepAlert(alert), keepAction(action);
        send<void>(alert, sel("dismissViewControllerAnimated:completion:"), true, static_cast<id>(nullptr));
        host::invokeBlock(a->handler);
        return true;
    }
    return false;
}

void installAlerts(Runtime& rt) {
    // The views an alert sheet is drawn with: one action view a button (its
    // title in "_label"), inside a view that tracks the sheet's size.
    declare(rt, "_UIAlertControllerActionView", "UIView", {"_label", "_action"});
    declare(rt, "_UISizeTrackingView", "UIView");

    ClassBuilder<AlertActionObject>(rt, "UIAlertAction", "NSObject")
        .classMethod("actionWithTitle:style:handler:", &actionWithTitle)
        .readonly<&AlertActionObject::title>("title")
        .readonly<&AlertActionObject::style>("style")
        .property<&AlertActionObject::enabled>("enabled")
        .readonly<&AlertActionObject::enabled>("isEnabled");

    ClassBuilder<AlertControllerObject>(rt, "UIAlertController", "UIViewController")
        .classMethod("alertControllerWithTitle:message:preferredStyle:", &alertWithTitle)
        .property<&AlertControllerObject::message>("message")
        .readonly<&AlertControllerObject::preferredStyle>("preferredStyle")
        .method("addAction:", &addAction)
        .method("actions", &actions)
        .method("addTextFieldWithConfigurationHandler:", &addTextField)
        .method("textFields", &textFields);
}

}  // namespace sim
