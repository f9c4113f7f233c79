// The main group's rows on UIKit's own classes: plain views, labels, text views
// and fields, images, controls, bars, blur subviews, date pickers and alert
// sheets. One install function per row of the main group.
#pragma once

#include "common/Hooks.h"

namespace umbraneapps::generic {

void installUISearchBar(hooks::Group& group);
void installUIImageView(hooks::Group& group);
void installUIActivityIndicatorView(hooks::Group& group);
void installUITextField(hooks::Group& group);
void installUIAlertControllerActionView(hooks::Group& group);
void installUIDatePickerView(hooks::Group& group);
void installUIVisualEffectSubview(hooks::Group& group);
void installUISegmentedControl(hooks::Group& group);
void installUITextFieldContentView(hooks::Group& group);
void installUIButton(hooks::Group& group);
void installUIControl(hooks::Group& group);
void installUIView(hooks::Group& group);
void installUITextView(hooks::Group& group);
void installUISizeTrackingView(hooks::Group& group);
void installUILabel(hooks::Group& group);
void installUIBarBackground(hooks::Group& group);

}  // namespace umbraneapps::generic
