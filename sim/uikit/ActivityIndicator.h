// UIActivityIndicatorView: a spinner with a style and a colour.
#pragma once

#include "sim/uikit/View.h"

namespace sim {

// UIActivityIndicatorViewStyle.
enum ActivityIndicatorStyle : long { kSpinnerWhiteLarge = 0, kSpinnerWhite = 1, kSpinnerGray = 2 };

struct ActivityIndicatorObject : ViewObject {
    long style = kSpinnerWhite;
    Strong color;  // white for the white styles, gray for the gray one, until set
    bool animating = false;
    bool hidesWhenStopped = true;
};

void installActivityIndicators(Runtime& rt);

}  // namespace sim
