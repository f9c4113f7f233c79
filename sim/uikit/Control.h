// UIControl (state flags and target/action pairs by control event) and the
// controls built on it: UIButton (its title shown by a `UIButtonLabel`), UISwitch, UISlider.
#pragma once

#include "sim/uikit/View.h"

#include <map>
#include <vector>

namespace sim {

// UIControlState and UIControlEvents.
enum ControlState : unsigned long { kStateNormal = 0, kStateHighlighted = 1, kStateDisabled = 2, kStateSelected = 4 };
enum ControlEvents : unsigned long {
    kEventTouchDown = 1ul << 0,
    kEventTouchUpInside = 1ul << 6,
    kEventValueChanged = 1ul << 12,
    kEventPrimaryActionTriggered = 1ul << 13,
    kEventAllEvents = 0xFFFFFFFFul,
};

struct ControlTarget {
    WeakRef target;  // targets are not retained
    SEL action;
    unsigned long events;
};

struct ControlObject : ViewObject {
    bool enabled = true;
    bool selected = false;
    bool highlighted = false;
    std::vector<ControlTarget> targets;

    unsigned long state() const;
};

// UIButtonType.
enum ButtonType : long { kButtonCustom = 0, kButtonSystem = 1 };

struct ButtonObject : ControlObject {
    long buttonType = kButtonCustom;
    Strong titleLabel;  // UILabel subview ("_titleView")
    Strong imageView;   // UIImageView subview ("_imageView")
    std::map<unsigned long, Strong> titles, titleColors, images;
};

struct SwitchObject : ControlObject {
    bool on = false;
    Strong onTintColor, thumbTintColor;
};

struct SliderObject : ControlObject {
    float value = 0, minimumValue = 0, maximumValue = 1;
    Strong minimumTrackTintColor, maximumTrackTintColor, thumbTintColor;
};

void installControls(Runtime& rt);

}  // namespace sim
