// The Messenger file: the sixth initialiser of the library. Tables and
// labels in the shared families, black hairlines, white glyphs, Messenger's
// rich text inverted, its conversation cells rounded and its blur tinted in
// the profile's secondary colour.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "applications/social/Families.h"

namespace umbraneapps::messenger {

namespace {

using namespace thirdparty;

constexpr Flag kFlag = &AppState::enableMessenger;

void enableDarkMessenger(const char*) { listenerEnable(); }
void disableDarkMessenger(const char*) { listenerDisable(); }

// Hairlines black in both modes (a dark rule reads on light screens too);
// glyphs white only while dark, since white on Messenger's light screens
// would not show.
void View_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&View_layoutSubviews>(self, cmd);
    if (isHairline(self)) setBackground(self, color::black());
    if (dark<kFlag>()) views::setTint(self, color::whiteColor());
}
void ImageView_layoutSubviews(id self, SEL cmd) { hooks::previous<&ImageView_layoutSubviews>(self, cmd); }

void RichText_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&RichText_layoutSubviews>(self, cmd);
    invertView(self);
}
void HostingCell_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&HostingCell_layoutSubviews>(self, cmd);
    send<void>(self, sel<"setTag:">(), 123L);
    send<void>(views::layerOf(self), sel<"setCornerRadius:">(), 13.0);
    send<void>(self, sel<"setClipsToBounds:">(), true);
}
// The blur takes the profile's secondary colour while dark; in light mode a
// dark tint under Messenger's dark text would hide it, so the given one stays.
void Blur_setTintColor(id self, SEL cmd, id colour) {
    hooks::previous<&Blur_setTintColor>(self, cmd, dark<kFlag>() ? colours::secondary() : colour);
}

void install(hooks::Group& g) {
    installStatusBarTrio<kFlag>(g);
    installTableView<kFlag, TableEnable::OpaqueBlack>(g);
    installHeaderFooterBackground<kFlag>(g);
    installCellContentView<kFlag>(g);
    installTableViewCell<kFlag>(g);
    social::installLabelFamily<kFlag, true>(g);
    g.hook<&View_layoutSubviews>("UIView", "layoutSubviews");
    installViewBackgroundRule<kFlag, HairlineColour::Black>(g);
    installSeparatorView<kFlag>(g);
    g.hook<&ImageView_layoutSubviews>("UIImageView", "layoutSubviews");
    social::installInvertedWhileDark<kFlag>(g, "IGTabBarButton");
    g.objectProperty("FBRichTextComponentView", "substitutedLabel")
        .hook<&RichText_layoutSubviews>("FBRichTextComponentView", "layoutSubviews")
        .hook<&HostingCell_layoutSubviews>("FBComponentCollectionHostingCell", "layoutSubviews")
        .hook<&Blur_setTintColor>("PABlurView", "setTintColor:");
}

}  // namespace

}  // namespace umbraneapps::messenger

namespace umbraneapps {

void initialiseMessenger() {
    using namespace messenger;
    thirdparty::initialise(kFlag, &enableDarkMessenger, &disableDarkMessenger,
                           thirdparty::Admission::only("com.facebook.Messenger"), &install);
}

}  // namespace umbraneapps
