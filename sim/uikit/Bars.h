// Bars: the `_UIBarBackground` that navigation and tab bars draw their ground
// with (a blur effect view, a background image view, a custom background view
// for the bar tint and a hairline shadow), UITabBar, and UISearchBar with its
// bar style.
#pragma once

#include "common/Color.h"
#include "sim/uikit/Image.h"

namespace sim {

struct BarBackgroundObject : ViewObject {
    Strong backgroundEffectView;  // UIVisualEffectView, "_backgroundEffectView"
    Strong backgroundImageView;   // UIImageView, "_backgroundImageView"
    Strong customBackgroundView;  // UIImageView showing the bar tint, "_customBackgroundView"
    Strong shadowView;            // UIImageView, the hairline, "_shadowView"
    bool shadowOnTop = false;     // tab bars have it above, navigation bars below
};

struct TabBarObject : ViewObject {
    Strong items;
    Strong selectedItem;
    Strong barTintColor;
    Strong backgroundView;  // `_UIBarBackground`
};

// UIBarStyle.
enum BarStyle : long { kBarStyleDefault = 0, kBarStyleBlack = 1 };

struct SearchBarObject : ViewObject {
    long barStyle = kBarStyleDefault;
    Strong backgroundView;  // `UISearchBarBackground`
    Strong searchField;     // `UISearchBarTextField`
};

// The ground a search bar of the given bar style draws.
color::RGBA searchBarGround(long barStyle);

// Installs the bar classes and gives UINavigationBar its bar background.
void installBars(Runtime& rt);

}  // namespace sim
