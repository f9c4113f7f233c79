/*
 * Builds the bar classes. `_UIBarBackground` assembles image, tint, blur and hairline subviews and
 * lays them out. Navigation and tab bars each insert one at index 0 when they are initialised; on
 * every layout they size it and push their `barTintColor` into its custom background layer.
 * UISearchBar is composed of a background view and a rounded text field. It colours the background
 * from its bar style and forwards text and placeholder to the field, so it keeps neither itself.
 */
#include "sim/uikit/Bars.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Effects.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"
#include "sim/uikit/Text.h"
#include "sim/uikit/ViewController.h"

#include <algorithm>

namespace sim {

namespace {

BarBackgroundObject* BG(id self) { return as<BarBackgroundObject>(self); }

// --- _UIBarBackground ---------------------------------------------------------------

id newView(const char* className, CGRect frame = {}) {
    static SEL alloc = sel("alloc"), initWithFrame = sel("initWithFrame:");
    // Returns the reference that `alloc` and `init` hand over; callers adopt it or release it.
    return send<id>(send<id>(host::lookUpClass(className), alloc), initWithFrame, frame);
}

id initBarBackground(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:"), setEffect = sel("setEffect:"), effectWithStyle = sel("effectWithStyle:");
    self = superSend<id>("_UIBarBackground", self, cmd, frame);
    if (!self) return self;
    auto* b = BG(self);
    b->backgroundImageView = Strong::adopt(newView("UIImageView"));
    b->customBackgroundView = Strong::adopt(newView("UIImageView"));
    b->backgroundEffectView = Strong::adopt(newView("UIVisualEffectView"));
    b->shadowView = Strong::adopt(newView("UIImageView"));
    send<void>(b->backgroundEffectView.get(), setEffect,
               send<id>(host::lookUpClass("UIBlurEffect"), effectWithStyle, static_cast<long>(kBlurLight)));
    // The hairline is a 30%-black layer colour, not an image.
    viewObject(b->shadowView)->layerObject()->backgroundColor = makeCGColor({0, 0, 0, 0.3});
    // Added in this order, so each view draws above the ones before it: the blur covers the tint
    // view, and the hairline lies on top.
    for (id v : {b->backgroundImageView.get(), b->customBackgroundView.get(), b->backgroundEffectView.get(),
                 b->shadowView.get()})
        send<void>(self, addSubview, v);
    return self;
}

void layoutBarBackground(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("_UIBarBackground", self, cmd);
    auto* b = BG(self);
    CGRect all = b->bounds();
    for (id v : {b->backgroundImageView.get(), b->customBackgroundView.get(), b->backgroundEffectView.get()})
        send<void>(v, setFrame, all);
    // The 0.5-point hairline sits just outside the bounds. On top it starts at y = -0.5;
    // otherwise, for a 44-point bar, it starts at y = 44.
    double y = b->shadowOnTop ? -0.5 : all.size.height;
    send<void>(b->shadowView.get(), setFrame, CGRectMake(0, y, all.size.width, 0.5));
}

// The bar's tint colour shows in the custom background view, drawn by the host.
void showBarTint(id background, id tint) {
    if (!background) return;
    auto* layer = viewObject(BG(background)->customBackgroundView)->layerObject();
    // A nil tint clears the layer colour, so the tint view then shows nothing.
    layer->backgroundColor = tint ? Strong(makeCGColor(rgbaOf(tint))) : Strong();
}

// A bar's background covers the bar and reaches up under the status bar
// when the bar sits just below it.
void placeBackground(id bar, id background) {
    static SEL setFrame = sel("setFrame:");
    auto* v = viewObject(bar);
    // Traced: a bar at y = 20 with height 44 gets a background frame of (0, -20, w, 64). A bar at
    // y = 0 gets no extension. Any y above 20 is clamped to 20.
    double above = std::clamp(v->frame.origin.y, 0.0, 20.0);
    send<void>(background, setFrame, CGRectMake(0, -above, v->frame.size.width, v->frame.size.height + above));
}

id makeBarBackground(id bar, bool shadowOnTop) {
    static SEL insertSubview = sel("insertSubview:atIndex:");
    id background = newView("_UIBarBackground");
    BG(background)->shadowOnTop = shadowOnTop;
    // Index 0 puts the background behind every other subview of the bar. The caller receives the
    // reference that `newView` returned.
    send<void>(bar, insertSubview, background, 0L);
    return background;
}

// --- UINavigationBar ------------------------------------------------------------------

id initNavigationBar(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("UINavigationBar", self, cmd, frame);
    if (!self) return self;
    id background = makeBarBackground(self, false);
    // The navigation bar has no typed field for its background, so the background is stored in the
    // `_barBackground` ivar and fetched by name in layout.
    host::setIvar(self, "_barBackground", background);
    host::release(background);
    return self;
}

void layoutNavigationBar(id self, SEL cmd) {
    superSend<void>("UINavigationBar", self, cmd);
    id background = host::ivar(self, "_barBackground");
    placeBackground(self, background);
    // The tint is pushed on every layout, so a change to `barTintColor` shows after the next
    // layout pass.
    showBarTint(background, as<NavigationBarObject>(self)->barTintColor);
}

// --- UITabBar ---------------------------------------------------------------------------

TabBarObject* Tab(id self) { return as<TabBarObject>(self); }

id initTabBar(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("UITabBar", self, cmd, frame);
    if (!self) return self;
    // The shadow sits on top here. The tab bar's layout gives the background exactly the bar's
    // bounds, with no reach under the status bar.
    Tab(self)->backgroundView = Strong::adopt(makeBarBackground(self, true));
    return self;
}

void layoutTabBar(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UITabBar", self, cmd);
    auto* t = Tab(self);
    send<void>(t->backgroundView.get(), setFrame, t->bounds());
    showBarTint(t->backgroundView, t->barTintColor);
}

// --- UISearchBar ------------------------------------------------------------------------

SearchBarObject* SB(id self) { return as<SearchBarObject>(self); }

void drawSearchBar(id self) {
    auto* s = SB(self);
    // Run at init and on each style change, so the ground always matches the current `barStyle`.
    viewObject(s->backgroundView)->layerObject()->backgroundColor = makeCGColor(searchBarGround(s->barStyle));
}

id initSearchBar(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:"), setPlaceholder = sel("setPlaceholder:");
    self = superSend<id>("UISearchBar", self, cmd, frame);
    if (!self) return self;
    auto* s = SB(self);
    s->backgroundView = Strong::adopt(newView("UISearchBarBackground"));
    s->searchField = Strong::adopt(newView("UISearchBarTextField"));
    send<void>(self, addSubview, s->backgroundView.get());
    send<void>(self, addSubview, s->searchField.get());
    // The field starts with "Search" as its placeholder until the caller replaces it.
    send<void>(s->searchField.get(), setPlaceholder, makeString("Search"));
    send<void>(s->searchField.get(), sel("setBorderStyle:"), static_cast<long>(kBorderRoundedRect));
    // The search field's ground is a grey rounded well without a border.
    auto* well = viewObject(as<TextFieldObject>(s->searchField.get())->contentView)->layerObject();
    // The field's content view becomes a light grey well with 10-point corners and no border.
    well->backgroundColor = makeCGColor({0.89, 0.89, 0.91, 1});
    well->cornerRadius = 10;
    well->borderWidth = 0;
    drawSearchBar(self);
    return self;
}

void layoutSearchBar(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UISearchBar", self, cmd);
    auto* s = SB(self);
    CGRect b = s->bounds();
    send<void>(s->backgroundView.get(), setFrame, b);
    // The field is inset 8 points on each side, is at most 36 tall and is centred vertically. A
    // 44-point bar gives h = 36 at y = 4; a 30-point bar gives h = 22 at y = 4.
    double h = std::min(36.0, b.size.height - 8);
    send<void>(s->searchField.get(), setFrame, CGRectMake(8, (b.size.height - h) / 2, b.size.width - 16, h));
}

void setBarStyle(id self, SEL, long style) {
    // Stores the style first, because `drawSearchBar` reads it back from the object.
    SB(self)->barStyle = style;
    drawSearchBar(self);
}

// The selector arrives as a function template argument, so one template serves both `text` and
// `placeholder`.
template <SEL (*Name)()>
id forwardToField(id self, SEL) {
    return send<id>(SB(self)->searchField.get(), Name());
}
template <SEL (*Name)()>
void forwardSetToField(id self, SEL, id value) {
    send<void>(SB(self)->searchField.get(), Name(), value);
}

}  // namespace

color::RGBA searchBarGround(long barStyle) {
    // Only `kBarStyleBlack` gets the near-black ground; every other value, unknown ones included,
    // gets light grey.
    return barStyle == kBarStyleBlack ? color::RGBA{0.09, 0.09, 0.09, 1} : color::RGBA{0.79, 0.79, 0.81, 1};
}

void installBars(Runtime& rt) {
    ClassBuilder<BarBackgroundObject>(rt, "_UIBarBackground", "UIView")
        .method("initWithFrame:", &initBarBackground)
        .method("layoutSubviews", &layoutBarBackground)
        .ivar<&BarBackgroundObject::backgroundEffectView>("_backgroundEffectView")
        .ivar<&BarBackgroundObject::backgroundImageView>("_backgroundImageView")
        .ivar<&BarBackgroundObject::customBackgroundView>("_customBackgroundView")
        .ivar<&BarBackgroundObject::shadowView>("_shadowView");

    ClassBuilder<NavigationBarObject>(rt, "UINavigationBar", "UIView")
        .method("initWithFrame:", &initNavigationBar)
        .method("layoutSubviews", &layoutNavigationBar)
        .ivar("_barBackground");

    ClassBuilder<TabBarObject>(rt, "UITabBar", "UIView")
        .method("initWithFrame:", &initTabBar)
        .method("layoutSubviews", &layoutTabBar)
        .property<&TabBarObject::items>("items")
        .property<&TabBarObject::selectedItem>("selectedItem")
        .property<&TabBarObject::barTintColor>("barTintColor")
        .ivar<&TabBarObject::backgroundView>("_backgroundView");

    // These two classes add nothing of their own; the search bar creates them so its subviews
    // carry the expected class names.
    ClassBuilder<ImageViewObject>(rt, "UISearchBarBackground", "UIImageView");
    ClassBuilder<TextFieldObject>(rt, "UISearchBarTextField", "UITextField");
    // The search field's rounded well and its placeholder label, for code that builds them itself.
    ClassBuilder<ViewObject>(rt, "_UISearchBarSearchFieldBackgroundView", "UIView");
    ClassBuilder<LabelObject>(rt, "UISearchBarTextFieldLabel", "UILabel");
    ClassBuilder<SearchBarObject>(rt, "UISearchBar", "UIView")
        .method("initWithFrame:", &initSearchBar)
        .method("layoutSubviews", &layoutSearchBar)
        .readonly<&SearchBarObject::barStyle>("barStyle")
        .method("setBarStyle:", &setBarStyle)
        .method("text", &forwardToField<&sel<"text">>)
        .method("setText:", &forwardSetToField<&sel<"setText:">>)
        .method("placeholder", &forwardToField<&sel<"placeholder">>)
        .method("setPlaceholder:", &forwardSetToField<&sel<"setPlaceholder:">>)
        .ivar<&SearchBarObject::backgroundView>("_background")
        .ivar<&SearchBarObject::searchField>("_searchField");
}

}  // namespace sim
