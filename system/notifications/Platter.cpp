/*
 * Styles notification and widget platters on each layout pass: `layout` is the entry point, and
 * the header helpers are exported for reuse. With the "Pride" profile it keeps a rainbow gradient
 * view behind the content. It adds an outline when the blur profile asks for one, rounds and clips
 * the platter, and hands the dark-mode state to the overlay materials and the background. Last it
 * styles the header text and registers a change listener once per platter.
 */
#include "system/notifications/Platter.h"

#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "system/Settings.h"
#include "system/StylingRecipes.h"
#include "system/ViewHelpers.h"

#include <array>
#include <vector>

namespace umbranexi::platter {

namespace {

using views::get;
using views::iv;
using views::setState;

// Reads the `_utilityButton` instance variable of the header, then that button's `_titleView`.
id headerTitleView(id header) { return iv(iv(header, "_utilityButton"), "_titleView"); }

// The "Pride" profile's rainbow behind the platter's content, created once
// and sized to the platter on every pass.
void layoutPrideGradient(id platter) {
    CGRect bounds = send<CGRect>(platter, sel("bounds"));
    id gradView = get(platter, "gradView");
    // The view and its gradient layer are built only on the first pass; later passes reuse them
    // through the platter's `gradView` and `gradient` properties.
    if (!gradView) {
        gradView = send<id>(send<id>(host::lookUpClass("UIView"), sel("alloc")), sel("initWithFrame:"), bounds);
        send<void>(platter, sel("setGradView:"), gradView);
        // Balances the alloc above once the view has been handed to `setGradView:`.
        host::release(gradView);
        id gradient = host::make("CAGradientLayer");
        send<void>(platter, sel("setGradient:"), gradient);
        send<void>(gradient, sel("setFrame:"), send<CGRect>(gradView, sel("bounds")));
        std::vector<id> colours;
        // Six hues, red through purple, each at alpha 0.2, spread left to right across the
        // vertical middle (start and end points y 0.5).
        for (auto [r, g, b] : {std::array{1.0, 0.0, 0.0}, {1.0, 0.5, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0},
                               {0.0, 0.0, 1.0}, {0.5, 0.0, 0.5}})
            colours.push_back(color::cgColor(color::rgba(r, g, b, 0.2)));
        send<void>(gradient, sel("setColors:"), ns::array(colours));
        send<void>(gradient, sel("setStartPoint:"), CGPoint{0, 0.5});
        send<void>(gradient, sel("setEndPoint:"), CGPoint{1, 0.5});
        // Index 0 puts the gradient under any other sublayer of `gradView`, and sending the view
        // to the back keeps it under the platter's own content.
        send<void>(get(gradView, "layer"), sel("insertSublayer:atIndex:"), gradient, 0U);
        send<void>(platter, sel("addSubview:"), gradView);
        send<void>(platter, sel("sendSubviewToBack:"), gradView);
    }
    // Every pass refits both the view and the layer, so a platter that changed size gets a
    // matching gradient.
    send<void>(gradView, sel("setFrame:"), bounds);
    send<void>(get(platter, "gradient"), sel("setFrame:"), send<CGRect>(gradView, sel("bounds")));
}

// `role` is the setter's selector name. The overlay gets that flag set to true before the dark
// state is handed over.
void handOverlay(id material, const char* role, bool dark) {
    send<void>(material, sel(role), true);
    setState(material, dark);
}

}  // namespace

void darkHeader(id header) {
    styling::darkVibrant(iv(header, "_titleLabel"));
    styling::darkVibrant(headerTitleView(header));
}

void lightHeader(id header) {
    styling::lightVibrant(iv(header, "_titleLabel"));
    styling::lightVibrant(headerTitleView(header));
}

void whiteHeaderText(id header, Kind kind) {
    styling::plainWhite(iv(header, "_titleLabel"));
    id utilityTitle = headerTitleView(header);
    if (kind == Kind::Widget) styling::clearFilters(utilityTitle);
    styling::setText(utilityTitle, color::whiteColor());
}

void layout(id platter, Kind kind) {
    const Settings& s = settings();
    bool dark = s.darkModeEnabled;
    if (s.profile == "Pride") layoutPrideGradient(platter);
    id layer = get(platter, "layer");
    // The outline comes from the blur profile of the current profile, not from the profile name: a
    // 1-point black border at alpha 0.3.
    if (profiles::readBlurProfile(s.profile).outlineBoarder) {
        send<void>(layer, sel("setBorderColor:"), color::cgColor(color::white(0, 0.3)));
        send<void>(layer, sel("setBorderWidth:"), 1.0);
    }
    send<void>(layer, sel("setCornerRadius:"), 13.0);
    send<void>(platter, sel("setClipsToBounds:"), true);

    id header = iv(platter, "_headerContentView");
    handOverlay(iv(platter, "_mainOverlayView"), "setIsWidgetOverlay:", dark);
    handOverlay(iv(platter, "_headerOverlayView"), "setIsWidgetHeaderOverlay:", dark);
    setState(get(platter, "backgroundView"), dark);

    // White headers apply only to headers that have a title label. In light mode this branch
    // leaves the header text unstyled.
    if (s.whiteHeaders && iv(header, "_titleLabel")) {
        if (dark) whiteHeaderText(header, kind);
        // Here the platter itself listens, with `enableText:` for the enable notification. The
        // early return skips the vibrant styling below.
        listener::registerOnce(platter, platter, {{"enableText:", listener::kEnableNotification}, listener::kDisable});
        return;
    }
    // Otherwise the header is restyled as dark or light vibrant on every pass.
    if (dark) darkHeader(header);
    else lightHeader(header);
    // The header content view listens, once per platter.
    listener::registerOnce(platter, header, {listener::kEnable, listener::kDisable});
}

}  // namespace umbranexi::platter
