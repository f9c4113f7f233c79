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

// The dock, folders and page dots are among SpringBoard's views (SpringBoardViews.cpp).
const PrivateClass kHomeScreenClasses[] = {
    {"SBIconBlurryBackgroundView", "UIView"},
    {"SBEditingDoneButton", "UIButton"},
    {"SBHUDView", "UIView", {"_backdropView"}},
};

}  // namespace

void installHomeScreenClasses(Runtime& rt) {
    declare(rt, kHomeScreenClasses);
    ClassBuilder<>(rt, "SBIconBlurryBackgroundView", "UIView").method("didAddSubview:", &blurryBackgroundDidAddSubview);
}

}  // namespace sim
