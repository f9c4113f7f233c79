/*
 * Gives UIActivityIndicatorView its behaviour on top of ActivityIndicatorObject: the style chooses
 * the default colour and the size, and start/stop flip the animating flag and, while
 * hidesWhenStopped is set, the view's hidden state. initWithActivityIndicatorStyle: stores the
 * style before calling initWithFrame:, which reads it back to choose the colour; in the other
 * order the colour would follow the default white style.
 */
#include "sim/uikit/ActivityIndicator.h"

#include "sim/uikit/Support.h"

namespace sim {

namespace {

ActivityIndicatorObject* A(id self) { return as<ActivityIndicatorObject>(self); }

// Only the gray style gets gray; both white styles and any other value get white.
id colourForStyle(long style) {
    return send<id>(host::lookUpClass("UIColor"), sel(style == kSpinnerGray ? "grayColor" : "whiteColor"));
}

// 37×37 for the large white style, 20×20 for every other style.
CGSize sizeForStyle(long style) { return style == kSpinnerWhiteLarge ? CGSize{37, 37} : CGSize{20, 20}; }

id initWithFrame(id self, SEL cmd, CGRect frame) {
    // The colour is set on whatever super returns, and skipped when that is nil.
    self = superSend<id>("UIActivityIndicatorView", self, cmd, frame);
    if (self) A(self)->color = colourForStyle(A(self)->style);
    return self;
}

id initWithStyle(id self, SEL, long style) {
    static SEL initWithFrameSel = sel("initWithFrame:");
    A(self)->style = style;
    return send<id>(self, initWithFrameSel, CGRect{{0, 0}, sizeForStyle(style)});
}

void setStyle(id self, SEL, long style) {
    A(self)->style = style;
    A(self)->color = colourForStyle(style);
}

void startAnimating(id self, SEL) {
    static SEL setHidden = sel("setHidden:");
    A(self)->animating = true;
    if (A(self)->hidesWhenStopped) send<void>(self, setHidden, false);
}

// Stopping hides the view only while hidesWhenStopped is set; clearing it leaves visibility alone.
void stopAnimating(id self, SEL) {
    static SEL setHidden = sel("setHidden:");
    A(self)->animating = false;
    if (A(self)->hidesWhenStopped) send<void>(self, setHidden, true);
}

}  // namespace

void installActivityIndicators(Runtime& rt) {
    ClassBuilder<ActivityIndicatorObject>(rt, "UIActivityIndicatorView", "UIView")
        .method("initWithFrame:", &initWithFrame)
        .method("initWithActivityIndicatorStyle:", &initWithStyle)
        .readonly<&ActivityIndicatorObject::style>("activityIndicatorViewStyle")
        .method("setActivityIndicatorViewStyle:", &setStyle)
        .property<&ActivityIndicatorObject::color>("color")
        .property<&ActivityIndicatorObject::hidesWhenStopped>("hidesWhenStopped")
        .readonly<&ActivityIndicatorObject::animating>("isAnimating")
        .method("startAnimating", &startAnimating)
        .method("stopAnimating", &stopAnimating);
}

}  // namespace sim
