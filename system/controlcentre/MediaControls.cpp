// The media controls panel of Control Center (style 3) and the add-on's
// compact media card are inverted while dark mode is on. Their artwork lies
// inside the inverted view and is inverted a second time, so that it shows
// its own colours.
#include "common/ChangeListener.h"
#include "system/Settings.h"
#include "system/StylingRecipes.h"
#include "system/ViewHelpers.h"
#include "system/controlcentre/ControlCentreParts.h"

#include <array>

namespace umbranexi::controlcentre {

namespace {

using namespace views;

constexpr long kControlCenterPanelStyle = 3;

// --- media controls panel ------------------------------------------------------------

std::array<id, 4> panelViews(id panel) {
    return {follow(panel, {"view"}), follow(panel, {"headerView", "artworkView"}),
            follow(panel, {"headerView", "placeholderArtworkView"}),
            follow(panel, {"volumeContainerView", "volumeSlider", "thumbView"})};
}

void MediaPanel_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&MediaPanel_viewDidLayoutSubviews>(self, cmd);
    static SEL style = sel("style");
    if (!settings().enableMedia || !host::respondsTo(self, style)) return;
    if (send<long>(self, style) != kControlCenterPanelStyle) return;
    if (dark())
        for (id view : panelViews(self)) styling::inverted(view);
    listener::registerNotificationListener(self);
}

// The handlers follow every switch once the panel registered, whatever its style.
void MediaPanel_enableNotification(id self, SEL, id) {
    for (id view : panelViews(self)) styling::inverted(view);
}

void MediaPanel_disableNotification(id self, SEL, id) {
    for (id view : panelViews(self)) styling::clearFilters(view);
}

// --- compact media card --------------------------------------------------------------

std::array<id, 2> cardViews(id card) { return {follow(card, {"view"}), follow(card, {"artworkView"})}; }

void CompactMedia_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&CompactMedia_viewDidLayoutSubviews>(self, cmd);
    if (dark())
        for (id view : cardViews(self)) styling::inverted(view);
    listener::registerNotificationListener(self);
}

void CompactMedia_enableNotification(id self, SEL, id) {
    for (id view : cardViews(self)) styling::inverted(view);
}

void CompactMedia_disableNotification(id self, SEL, id) {
    for (id view : cardViews(self)) styling::clearFilters(view);
}

}  // namespace

void installMediaControls(hooks::Group& group) {
    group.hook<&MediaPanel_viewDidLayoutSubviews>("MediaControlsPanelViewController", "viewDidLayoutSubviews")
        .add<&MediaPanel_enableNotification>("MediaControlsPanelViewController", "enableNotification:")
        .add<&MediaPanel_disableNotification>("MediaControlsPanelViewController", "disableNotification:")
        .boolProperty("MediaControlsPanelViewController", "hasChangeListener")
        .hook<&CompactMedia_viewDidLayoutSubviews>("HSKCompactMediaViewController", "viewDidLayoutSubviews")
        .add<&CompactMedia_enableNotification>("HSKCompactMediaViewController", "enableNotification:")
        .add<&CompactMedia_disableNotification>("HSKCompactMediaViewController", "disableNotification:")
        .boolProperty("HSKCompactMediaViewController", "hasChangeListener");
}

}  // namespace umbranexi::controlcentre
