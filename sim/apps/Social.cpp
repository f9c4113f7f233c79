// Instagram's, Messenger's and Facebook's own classes that the application
// library themes: Instagram's text and list views and its string styles (the
// colours its attributed text is drawn in), Messenger's component views and
// blur, which Facebook shares, Messenger's tab bar buttons and Facebook's
// conversation view. Each lives in its own applications.
#include "sim/apps/OutsideApps.h"

#include "common/Color.h"
#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/PrivateClasses.h"

#include <initializer_list>

namespace sim::apps {

namespace {

const PrivateClass kInstagramClasses[] = {
    {"IGCoreTextView", "UIView", {}, {"text", "textStyle"}},
    {"IGDirectTextMessageBubbleView", "UIView"},
    {"IGMainAppHeaderView", "UIView"},
    {"IGTabBarButton", "UIButton"},
    {"IGListItemView", "UIView", {"_leadingContent"}},
    {"IGSearchBar", "UIView", {"_contentView"}},
    {"IGTextButton", "UIButton", {"_backgroundView"}},
    {"IGStringStyle", "NSObject", {}, {"storedDefaultColor", "storedLinkColor", "storedLinkHighlightedColor"}},
};

const PrivateClass kFacebookComponentClasses[] = {
    {"FBRichTextComponentView", "UIView"},
    {"FBComponentCollectionHostingCell", "UICollectionViewCell"},
    {"PABlurView", "UIView"},
};

// Messenger's tab bar buttons, of the kit it shares with Instagram.
const PrivateClass kMessengerClasses[] = {
    {"IGTabBarButton", "UIButton"},
};

// Facebook's conversation view, of the chat kit it embeds.
const PrivateClass kFacebookClasses[] = {
    {"TGModernConversationCollectionView", "UICollectionView"},
};

// A string style answers the colour it was given, else Instagram's own.
id styleColour(id self, const char* stored, double r, double g, double b) {
    id given = send<id>(self, sel(stored));
    return given ? given : color::rgba(r, g, b, 1);
}
id defaultColour(id self, SEL) { return styleColour(self, "storedDefaultColor", 0.15, 0.15, 0.15); }
id linkColour(id self, SEL) { return styleColour(self, "storedLinkColor", 0, 0.21, 0.42); }
id linkHighlightedColour(id self, SEL) { return styleColour(self, "storedLinkHighlightedColor", 0, 0.12, 0.3); }

// Instagram's text views draw their text themselves, in their style's
// default colour.
void coreTextDrawRect(id self, SEL, CGRect rect) {
    id style = send<id>(self, sel("textStyle"));
    id colour = style ? send<id>(style, sel("defaultColor")) : nullptr;
    send<void>(colour ? colour : color::black(), sel("setFill"));
    if (id text = send<id>(self, sel("text")))
        send<CGSize>(text, sel("drawInRect:withFont:"), rect, makeFont(14));
}

bool isOneOf(const Identity& identity, std::initializer_list<const char*> bundleIdentifiers) {
    if (!identity.bundleIdentifier) return false;
    for (const char* b : bundleIdentifiers)
        if (*identity.bundleIdentifier == b) return true;
    return false;
}

bool livesInInstagram(const Device&, const Identity& i) { return isOneOf(i, {kInstagramIdentifier}); }
bool livesWithFacebookComponents(const Device&, const Identity& i) {
    return isOneOf(i, {kMessengerIdentifier, kFacebookIdentifier});
}
bool livesInMessenger(const Device&, const Identity& i) { return isOneOf(i, {kMessengerIdentifier}); }
bool livesInFacebook(const Device&, const Identity& i) { return isOneOf(i, {kFacebookIdentifier}); }

}  // namespace

void installInstagram(Runtime& rt) {
    declare(rt, kInstagramClasses);
    ClassBuilder<>(rt, "IGStringStyle", "NSObject")
        .method("defaultColor", &defaultColour)
        .method("linkColor", &linkColour)
        .method("linkHighlightedColor", &linkHighlightedColour);
    ClassBuilder<>(rt, "IGCoreTextView", "UIView").method("drawRect:", &coreTextDrawRect);
}

void installFacebookComponents(Runtime& rt) { declare(rt, kFacebookComponentClasses); }
void installMessenger(Runtime& rt) { declare(rt, kMessengerClasses); }
void installFacebook(Runtime& rt) { declare(rt, kFacebookClasses); }

void addSocialApplications(Device& device) {
    device.addFramework({"Instagram", livesInInstagram, installInstagram, nullptr});
    device.addFramework({"Facebook components", livesWithFacebookComponents, installFacebookComponents, nullptr});
    device.addFramework({"Messenger", livesInMessenger, installMessenger, nullptr});
    device.addFramework({"Facebook", livesInFacebook, installFacebook, nullptr});
}

}  // namespace sim::apps
