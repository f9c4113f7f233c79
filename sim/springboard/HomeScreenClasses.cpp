#include "sim/springboard/HomeScreenClasses.h"

#include "common/Foundation.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

// A blurred icon background blurs whatever is put inside it.
void blurryBackgroundDidAddSubview(id, SEL, id subview) {
    static SEL layer = sel("layer"), setFilters = sel("setFilters:");
    id blur = send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), makeString("gaussianBlur"));
    send<void>(send<id>(subview, layer), setFilters, ns::array({blur}));
}

// Superclasses before their subclasses.
const PrivateClass kHomeScreenClasses[] = {
    // The dock's background: a wallpaper-tinted blur of the host's style
    // (12 light, 14 dark).
    {"SBWallpaperEffectView", "UIView", {}, {}, {}, {}, {"style"}},
    {"SBDockView", "UIView", {"_backgroundView", "_iconListView"}},
    {"SBFloatingDockPlatterView", "UIView", {"_backgroundView"}},
    {"SBIconBlurryBackgroundView", "UIView"},
    {"SBFolderIconBackgroundView", "SBIconBlurryBackgroundView"},
    {"SBFolderBackgroundView", "UIView", {"_tintView"}},
    {"SBIconListPageControl", "UIView", {}, {}, {}, {}, {"numberOfPages", "currentPage"}},
    {"SBEditingDoneButton", "UIButton"},
    {"SBHUDView", "UIView", {"_backdropView"}},
};

}  // namespace

void installHomeScreenClasses(Runtime& rt) {
    declare(rt, kHomeScreenClasses);
    ClassBuilder<>(rt, "SBIconBlurryBackgroundView", "UIView").method("didAddSubview:", &blurryBackgroundDidAddSubview);
}

}  // namespace sim
