// The App Store's rows: its search and offer buttons, the search bar, the
// product page's description, "more" button, review cells and detail rows,
// the horizontal shelves, and the StoreKit views it shows.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

// Class names used by the hooks below. The Swift classes carry their module prefix, and kShelf is
// a mangled generic class name; each string has to match the runtime name exactly, or its hook
// finds no class.
constexpr char kSearchActionButton[] = "AppStore.SearchActionButton";
constexpr char kOfferButton[] = "AppStore.OfferButton";
constexpr char kPalette[] = "AppStore.PaletteBackgroundView";
constexpr char kFooterLockup[] = "AppStore.FooterLockupView";
constexpr char kSearchBar[] = "AppStore.SearchBar";
constexpr char kExpandableText[] = "AppStore.ExpandableTextView";
constexpr char kFadeButton[] = "AppStore.FadeInDynamicTypeButton";
constexpr char kReviewCell[] = "AppStore.ProductReviewCollectionViewCell";
constexpr char kDetailCell[] = "AppStore.DetailCollectionViewCell";
constexpr char kShelf[] =
    "_TtGC8AppStore19HorizontalShelfViewGCS_24PresenterShelfDataSourceC11AppStoreKit13PagePresenter__";
constexpr char kTextBox[] = "SKUITextBoxView";
constexpr char kAttributedString[] = "SKUIAttributedStringView";
constexpr char kTabBarBackground[] = "SKUITabBarBackgroundView";
constexpr char kTagView[] = "Tea.TagView";

// Target getters for InvertRow: the offer button inverts its outline shape, and the tag view
// inverts its image view's layer.
id outlineShape(id self) { return get(self, "outlineShape"); }
id imageViewLayer(id self) { return layerOf(get(self, "imageView")); }

// A view whose layout and frame pass through untouched.
struct PaletteBackground {
    static void layout(id self, SEL cmd) { hooks::previous<&layout>(self, cmd); }
    static void setFrame(id self, SEL cmd, CGRect frame) { hooks::previous<&setFrame>(self, cmd, frame); }
};

// The search bar: primary in both modes (nothing states a light colour for it).
struct SearchBar {
    static constexpr const char* name = kSearchBar;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { enable(self); }
    static void enable(id self) {
        // The layer's compositing filter is cleared before the background is set, so the primary
        // colour is drawn plainly and not through a filter the bar's layer carried.
        send<void>(layerOf(self), sel("setCompositingFilter:"), static_cast<id>(nullptr));
        setBackground(self, primary());
    }
    static void disable(id self) { setBackground(self, primary()); }
};

struct ExpandableText {
    // Any colour passed in is replaced by nil, so the description view never takes a background of
    // its own.
    static void set(id self, SEL cmd, id) { hooks::previous<&set>(self, cmd, static_cast<id>(nullptr)); }
};

// The review card: its background, content and rating views.
struct ReviewCell {
    static constexpr const char* name = kReviewCell;
    static constexpr const char* layout = "layoutSubviews";
    static void paint(id self, id colour) {
        setBackground(get(self, "backgroundView"), colour);
        setBackground(get(self, "contentView"), colour);
        setBackground(get(self, "ratingView"), colour);
    }
    // A dark layout does more than enable: it also clears the content layer's filters and its
    // contents multiply colour. Enable and disable only repaint the three views.
    static void darkAtLayout(id self) {
        paint(self, primary());
        id content = layerOf(get(self, "contentView"));
        clearLayerFilters(content);
        send<void>(content, sel("setContentsMultiplyColor:"), static_cast<id>(nullptr));
    }
    static void enable(id self) { paint(self, primary()); }
    static void disable(id self) { paint(self, white1()); }
};

struct DetailCell {
    static constexpr const char* name = kDetailCell;
    static constexpr const char* layout = "layoutSubviews";
    // The title's text colour, not a background: white while dark and primary when light.
    static void title(id self, id colour) { send<void>(get(self, "titleLabel"), sel("setTextColor:"), colour); }
    static void darkAtLayout(id self) { enable(self); }
    static void enable(id self) { title(self, color::whiteColor()); }
    static void disable(id self) { title(self, primary()); }
};

struct Shelf {
    static constexpr const char* name = kShelf;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { enable(self); }
    static void enable(id self) { setBackground(self, primary()); }
    static void disable(id self) { setBackground(self, color::whiteColor()); }
    // Shelf's colour accessors pass values through unchanged; only the family's enable and disable
    // change its background.
    static void set(id self, SEL cmd, id colour) { hooks::previous<&set>(self, cmd, colour); }
    static id read(id self, SEL cmd) { return hooks::previous<&read>(self, cmd); }
};

// StoreKit's text views are white under their inversion, in both modes.
template <const char* Name>
struct WhiteUnderInversion {
    // Any colour set is replaced by white1, and the getter always answers white1, so code reading
    // backgroundColor back sees the same white. install adds the inversion row on the view's own
    // layer and then these two hooks.
    static void set(id self, SEL cmd, id) { hooks::previous<&set>(self, cmd, white1()); }
    static id read(id, SEL) { return white1(); }
    static void install(hooks::Group& group) {
        ListeningFamily<InvertRow<Name, &ownLayer>>::install(group);
        group.hook<&set>(Name, "setBackgroundColor:").template hook<&read>(Name, "backgroundColor");
    }
};

void tabBarLayout(id self, SEL cmd) {
    hooks::previous<&tabBarLayout>(self, cmd);
    // Skipped when eclipsed or light. While dark the bar takes primary and its backdrop view is
    // hidden; this hook has no light branch.
    if (eclipsed(self) || !dark()) return;
    setBackground(self, primary());
    setHidden(iv(self, "_backdropView"), true);
}

// The "more" button's fade and the colour square behind its title.
namespace fade {

void fadeColours(id self, id from, id to) {
    id layer = get(self, "fadeLayer");
    // The fade layer's colours become an array of the two colours as CGColors, from first and to
    // second.
    send<void>(layer, sel("setColors:"), ns::array({color::cgColor(from), color::cgColor(to)}));
}
id square(id self) { return send<id>(self, sel("colorSquare")); }

void layout(id self, SEL cmd) {
    // The previous layout runs first. When no square exists yet, the dark branch finds none and
    // the block below creates one, so a square is in place before the ordering steps at the end.
    hooks::previous<&layout>(self, cmd);
    if (eclipsed(self)) return;
    if (dark()) {
        fadeColours(self, transparent(), primary());
        setBackground(square(self), primary());
        setHidden(square(self), false);
    } else {
        setHidden(square(self), true);
    }
    if (!square(self)) {
        id made = host::autorelease(send<id>(send<id>(host::lookUpClass("UIView"), sel("alloc")), sel("initWithFrame:"),
                                             send<CGRect>(self, sel("bounds"))));
        send<void>(self, sel("setColorSquare:"), made);
        send<void>(self, sel("addSubview:"), made);
        setBackground(made, primary());
        // A square made in light mode stays hidden until a dark layout shows
        // it, so the light page never shows a primary block behind the title.
        if (!dark()) setHidden(made, true);
    }
    // The square is sent behind the title on each layout and made non-interactive, so taps on the
    // square go to the button.
    listen(self);
    send<void>(self, sel("sendSubviewToBack:"), square(self));
    send<void>(square(self), sel("setUserInteractionEnabled:"), false);
}

void enable(id self, SEL, id) {
    // Enable recolours the square and the fade but leaves its hidden state alone; a square hidden
    // by a light layout shows again at the next dark layout.
    setBackground(square(self), primary());
    fadeColours(self, transparent(), primary());
}

void disable(id self, SEL, id) {
    // Disable paints the square white1, clears the button layer's filters and fades from
    // transparent white to white1.
    setBackground(square(self), white1());
    clearLayerFilters(layerOf(self));
    fadeColours(self, color::white(1, 0), white1());
}

}  // namespace fade

}  // namespace

void installAppStoreSearchActionButton(hooks::Group& g) {
    ListeningFamily<InvertRow<kSearchActionButton, &ownLayer>>::install(g);
}
void installAppStorePaletteBackgroundView(hooks::Group& g) {
    g.hook<&PaletteBackground::layout>(kPalette, "layoutSubviews")
        .hook<&PaletteBackground::setFrame>(kPalette, "setFrame:");
}
void installAppStoreFooterLockupView(hooks::Group& g) { Frozen<kFooterLockup>::install(g); }
void installAppStoreSearchBar(hooks::Group& g) { ListeningFamily<SearchBar>::install(g); }
void installAppStoreOfferButton(hooks::Group& g) { ListeningFamily<InvertRow<kOfferButton, &outlineShape>>::install(g); }
void installAppStoreExpandableTextView(hooks::Group& g) {
    g.hook<&ExpandableText::set>(kExpandableText, "setBackgroundColor:");
}
// The fade button gets the shared no-background rule, the layout hook, its two notification
// handlers, and the hasChangeListener and colorSquare properties that the fade code reads and
// writes.
void installAppStoreFadeInDynamicTypeButton(hooks::Group& g) {
    NoBackground<kFadeButton>::install(g);
    g.hook<&fade::layout>(kFadeButton, "layoutSubviews")
        .add<&fade::enable>(kFadeButton, "enableNotification:")
        .add<&fade::disable>(kFadeButton, "disableNotification:")
        .properties(kFadeButton, {"hasChangeListener"}, {"colorSquare"});
}
void installAppStoreProductReviewCollectionViewCell(hooks::Group& g) { ListeningFamily<ReviewCell>::install(g); }
void installAppStoreDetailCollectionViewCell(hooks::Group& g) { ListeningFamily<DetailCell>::install(g); }
void installAppStoreHorizontalShelfView(hooks::Group& g) {
    ListeningFamily<Shelf>::install(g);
    g.hook<&Shelf::set>(kShelf, "setBackgroundColor:").hook<&Shelf::read>(kShelf, "backgroundColor");
}
void installSKUITextBoxView(hooks::Group& g) { WhiteUnderInversion<kTextBox>::install(g); }
void installSKUIAttributedStringView(hooks::Group& g) { WhiteUnderInversion<kAttributedString>::install(g); }
void installSKUITabBarBackgroundView(hooks::Group& g) { g.hook<&tabBarLayout>(kTabBarBackground, "layoutSubviews"); }
void installTeaTagView(hooks::Group& g) { ListeningFamily<InvertRow<kTagView, &imageViewLayer>>::install(g); }

}  // namespace umbraneapps::stock
