// The Instagram file: the fifth initialiser of the library. Tables and
// labels in the shared families, hairlines in primary, white glyphs, and
// Instagram's own text, list and button views.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "applications/social/Families.h"

namespace umbraneapps::instagram {

namespace {

using namespace thirdparty;

// kFlag names the AppState switch that every dark<kFlag>() test and every shared install template
// in this file reads; the same flag is handed to thirdparty::initialise below, so all of
// Instagram's hooks follow one setting.
constexpr Flag kFlag = &AppState::enableInstagram;

// Both handlers ignore their string argument and only turn the shared listener on or off; they are
// the enable and disable callbacks passed to initialise.
void enableDarkInsta(const char*) { listenerEnable(); }
void disableDarkInsta(const char*) { listenerDisable(); }

// Each layout hook here runs the previous implementation first and then recolours, so Instagram's
// own layout cannot overwrite the dark colour afterwards. While light nothing is touched and the
// app's colours stand.
void CoreText_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&CoreText_layoutSubviews>(self, cmd);
    if (dark<kFlag>()) setBackground(self, color::clear());
}
void Bubble_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Bubble_layoutSubviews>(self, cmd);
    if (dark<kFlag>()) setBackground(self, color::black());
}

// Hairlines in primary and every view's glyphs white, while dark only: white
// glyphs on Instagram's light screens would not show.
void View_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&View_layoutSubviews>(self, cmd);
    if (!dark<kFlag>()) return;
    if (isHairline(self)) setBackground(self, colours::primary());
    views::setTint(self, color::whiteColor());
}
void ImageView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ImageView_layoutSubviews>(self, cmd);
    if (dark<kFlag>()) views::setTint(self, color::whiteColor());
}

// The leading content is looked up by its ivar name; if the lookup returns nothing, the row is
// left as it is.
void ListItem_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ListItem_layoutSubviews>(self, cmd);
    if (!dark<kFlag>()) return;
    if (id leading = social::subviewAt(self, "_leadingContent")) invertView(leading);
}
void SearchBar_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SearchBar_layoutSubviews>(self, cmd);
    if (!dark<kFlag>()) return;
    if (id content = social::subviewAt(self, "_contentView")) setBackground(content, colours::primary());
}
// The button's background view is hidden rather than recoloured, so only its title shows on the
// dark ground.
void TextButton_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&TextButton_layoutSubviews>(self, cmd);
    if (!dark<kFlag>()) return;
    if (id background = social::subviewAt(self, "_backgroundView")) setHidden(background, true);
}

// A string style's colours: white while dark, Instagram's own otherwise.
template <int N>
id StringStyle_colour(id self, SEL cmd) {
    // N only gives each hooked selector its own function, so that hooks::previous reaches the
    // right original: 0 is defaultColor, 1 linkColor, 2 linkHighlightedColor.
    return dark<kFlag>() ? color::whiteColor() : hooks::previous<&StringStyle_colour<N>>(self, cmd);
}

// The shared families are installed on the same flag as the file's own hooks. The UIView and
// UIImageView hooks reach every view of those classes, which is why their bodies do nothing in
// light mode.
void install(hooks::Group& g) {
    installStatusBarTrio<kFlag>(g);
    g.hook<&CoreText_layoutSubviews>("IGCoreTextView", "layoutSubviews")
        .hook<&Bubble_layoutSubviews>("IGDirectTextMessageBubbleView", "layoutSubviews");
    installTableView<kFlag>(g);
    installTableViewCell<kFlag>(g);
    installHeaderFooterBackground<kFlag>(g);
    installCellContentView<kFlag>(g);
    social::installLabelFamily<kFlag, true>(g);
    g.hook<&View_layoutSubviews>("UIView", "layoutSubviews");
    installViewBackgroundRule<kFlag>(g);
    installSeparatorView<kFlag>(g);
    g.hook<&ImageView_layoutSubviews>("UIImageView", "layoutSubviews");
    // Tab bar buttons are inverted while dark by the shared helper on this file's flag.
    social::installInvertedWhileDark<kFlag>(g, "IGTabBarButton");
    g.hook<&ListItem_layoutSubviews>("IGListItemView", "layoutSubviews")
        .hook<&SearchBar_layoutSubviews>("IGSearchBar", "layoutSubviews")
        .hook<&TextButton_layoutSubviews>("IGTextButton", "layoutSubviews")
        .hook<&StringStyle_colour<0>>("IGStringStyle", "defaultColor")
        .hook<&StringStyle_colour<1>>("IGStringStyle", "linkColor")
        .hook<&StringStyle_colour<2>>("IGStringStyle", "linkHighlightedColor");
}

}  // namespace

}  // namespace umbraneapps::instagram

namespace umbraneapps {

void initialiseInstagram() {
    using namespace instagram;
    // The admission names Instagram's bundle identifier; initialise receives it together with the
    // flag, the two handlers and install.
    thirdparty::initialise(kFlag, &enableDarkInsta, &disableDarkInsta, thirdparty::Admission::only("com.burbn.instagram"),
                           &install);
}

}  // namespace umbraneapps
