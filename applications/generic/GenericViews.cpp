/*
 * Gives each of the sixteen install functions declared in `GenericViews.h` an empty body that
 * takes its group and adds nothing, so calling any of them leaves the group as it was.
 */
#include "applications/generic/GenericViews.h"

namespace umbraneapps::generic {

void installUISearchBar(hooks::Group&) {}
void installUIImageView(hooks::Group&) {}
void installUIActivityIndicatorView(hooks::Group&) {}
void installUITextField(hooks::Group&) {}
void installUIAlertControllerActionView(hooks::Group&) {}
void installUIDatePickerView(hooks::Group&) {}
void installUIVisualEffectSubview(hooks::Group&) {}
void installUISegmentedControl(hooks::Group&) {}
void installUITextFieldContentView(hooks::Group&) {}
void installUIButton(hooks::Group&) {}
void installUIControl(hooks::Group&) {}
void installUIView(hooks::Group&) {}
void installUITextView(hooks::Group&) {}
void installUISizeTrackingView(hooks::Group&) {}
void installUILabel(hooks::Group&) {}
void installUIBarBackground(hooks::Group&) {}

}  // namespace umbraneapps::generic
