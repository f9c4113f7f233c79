// The App Store's private classes (Swift classes under their run-time names,
// and the StoreKit UI views it shows), living in the App Store only.
#include "sim/apps/StockApps.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim::apps {

namespace {

const char* const kShelfView =
    "_TtGC8AppStore19HorizontalShelfViewGCS_24PresenterShelfDataSourceC11AppStoreKit13PagePresenter__";

const PrivateClass kAppStoreClasses[] = {
    {"AppStore.SearchActionButton", "UIButton"},
    {"AppStore.OfferButton", "UIControl", {}, {"outlineShape"}},
    {"AppStore.PaletteBackgroundView", "UIView"},
    {"AppStore.FooterLockupView", "UIView"},
    {"AppStore.SearchBar", "UIView"},
    {"AppStore.ExpandableTextView", "UIView"},
    {"AppStore.FadeInDynamicTypeButton", "UIButton", {}, {"fadeLayer"}},
    {"AppStore.ProductReviewCollectionViewCell", "UIView", {}, {"backgroundView", "contentView", "ratingView"}},
    {"AppStore.DetailCollectionViewCell", "UIView", {}, {"titleLabel"}},
    {kShelfView, "UIView"},
    {"Tea.TagView", "UIView", {}, {"imageView"}},
    {"SKUITextBoxView", "UIView"},
    {"SKUIAttributedStringView", "UIView"},
    {"SKUITabBarBackgroundView", "UIView", {"_backdropView"}},
};

id layerOf(id view) { return send<id>(view, sel("layer")); }

// The offer button ("GET") draws its rounded outline in a layer of its own,
// the layer of a pill-shaped view behind its title.
id offerButtonInit(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("AppStore.OfferButton", self, cmd, frame);
    id pill = host::autorelease(allocInit("UIView"));
    send<void>(pill, sel("setFrame:"), CGRect{{0, 0}, frame.size});
    send<void>(pill, sel("setBackgroundColor:"), color::rgba(0.94, 0.94, 0.97, 1));
    send<void>(pill, sel("setUserInteractionEnabled:"), false);
    send<void>(layerOf(pill), sel("setCornerRadius:"), frame.size.height / 2);
    send<void>(self, sel("addSubview:"), pill);
    send<void>(self, sel("setOutlineShape:"), layerOf(pill));
    return self;
}

// The fade button ("more") fades the text before its title into the page
// with a gradient layer at its leading edge, clear to white.
id fadeButtonInit(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("AppStore.FadeInDynamicTypeButton", self, cmd, frame);
    id fade = host::autorelease(allocInit("CAGradientLayer"));
    send<void>(fade, sel("setFrame:"), CGRect{{0, 0}, {std::min(36.0, frame.size.width), frame.size.height}});
    send<void>(fade, sel("setStartPoint:"), CGPoint{0, 0.5});
    send<void>(fade, sel("setEndPoint:"), CGPoint{1, 0.5});
    id clear = color::cgColor(color::white(1, 0));
    id white = color::cgColor(color::white(1, 1));
    send<void>(fade, sel("setColors:"), ns::array({clear, white}));
    send<void>(layerOf(self), sel("addSublayer:"), fade);
    send<void>(self, sel("setFadeLayer:"), fade);
    return self;
}

}  // namespace

void installAppStore(Runtime& rt) {
    declare(rt, kAppStoreClasses);
    ClassBuilder<>(rt, "AppStore.OfferButton", "UIControl").method("initWithFrame:", &offerButtonInit);
    ClassBuilder<>(rt, "AppStore.FadeInDynamicTypeButton", "UIButton").method("initWithFrame:", &fadeButtonInit);
}

}  // namespace sim::apps
