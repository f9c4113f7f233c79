// Folder icons and opened folders under `darkFolders`: a dark substitute
// backdrop laid over the host's frosted background while dark mode is on.
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "system/Settings.h"
#include "system/SubstituteBackdrop.h"
#include "system/ViewHelpers.h"
#include "system/dock/HomeScreenParts.h"

namespace umbranexi::dock {

namespace {

using namespace views;

bool darkFolders() { return settings().darkFolders; }

// Observes the switch and lays a new substitute over the view's subviews.
id addSubstituteOnTop(id view, bool hidden) {
    listener::observe(view, {listener::kEnable, listener::kDisable});
    id substitute = makeSubstituteBackdrop(view);
    setHidden(substitute, hidden);
    send<void>(view, sel("addSubview:"), substitute);
    return substitute;
}

// --- folder icon -------------------------------------------------------------------

void FolderIconBackground_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&FolderIconBackground_layoutSubviews>(self, cmd);
    if (!darkFolders()) return;
    id substitute = substituteOf(self);
    if (!substitute) substitute = addSubstituteOnTop(self, false);
    // In dark mode the pass leaves the substitute as the switch handlers set it.
    if (!dark()) setHidden(substitute, true);
}

void FolderIconBackground_enableNotification(id self, SEL, id) {
    if (darkFolders()) setHidden(substituteOf(self), false);
}

void FolderIconBackground_disableNotification(id self, SEL, id) {
    if (darkFolders()) setHidden(substituteOf(self), true);
}

// --- opened folder -------------------------------------------------------------------

void showFolderBackground(id folder, bool dark) {
    static SEL setAlpha = sel("setAlpha:");
    setHidden(substituteOf(folder), !dark);
    id tint = host::ivar(folder, "_tintView");
    setHidden(tint, dark);
    send<void>(tint, setAlpha, dark ? 0.0 : 1.0);
}

// The labels of the icons in an open folder, below `view`: white while dark
// mode is on, through the drawing primitives' substituted text colour, so
// they read on the dark substitute (the host draws them dark for its light
// frosted background).
void lightenIconLabels(id view, bool inIcon, int depth) {
    static SEL subviews = sel("subviews"), substitute = sel("setSubstitutedTextColor:");
    if (depth > 8) return;
    for (id sub : ns::items(send<id>(view, subviews))) {
        if (inIcon && ns::isKindOf(sub, "UILabel")) {
            if (!host::respondsTo(sub, substitute)) continue;
            send<void>(sub, substitute, color::whiteColor());
            handState(sub);
            continue;
        }
        lightenIconLabels(sub, inIcon || ns::isKindOf(sub, "SBIconView"), depth + 1);
    }
}

void FolderBackground_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&FolderBackground_layoutSubviews>(self, cmd);
    if (!darkFolders()) return;
    if (!substituteOf(self)) addSubstituteOnTop(self, true);
    if (dark()) showFolderBackground(self, true);
    if (id folder = get(self, "superview")) lightenIconLabels(folder, false, 0);
}

void FolderBackground_enableNotification(id self, SEL, id) {
    if (darkFolders()) showFolderBackground(self, true);
}

void FolderBackground_disableNotification(id self, SEL, id) {
    if (darkFolders()) showFolderBackground(self, false);
}

}  // namespace

void installFolders(hooks::Group& group) {
    group.hook<&FolderIconBackground_layoutSubviews>("SBFolderIconBackgroundView", "layoutSubviews")
        .add<&FolderIconBackground_enableNotification>("SBFolderIconBackgroundView", "enableNotification:")
        .add<&FolderIconBackground_disableNotification>("SBFolderIconBackgroundView", "disableNotification:")
        .objectProperty("SBFolderIconBackgroundView", "substitutedBackdropView")
        .hook<&FolderBackground_layoutSubviews>("SBFolderBackgroundView", "layoutSubviews")
        .add<&FolderBackground_enableNotification>("SBFolderBackgroundView", "enableNotification:")
        .add<&FolderBackground_disableNotification>("SBFolderBackgroundView", "disableNotification:")
        .objectProperty("SBFolderBackgroundView", "substitutedBackdropView");
}

}  // namespace umbranexi::dock
