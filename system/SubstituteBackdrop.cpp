/*
 * Builds host backdrop views by class name. The generic maker allocates one of any style and
 * frame, and the substitute maker sizes a style-1001 one to its owner's bounds and stores it on
 * the owner through its setter.
 */
#include "system/SubstituteBackdrop.h"

#include "common/Host.h"
#include "common/Send.h"

namespace umbranexi {

id makeBackdropOfStyle(long style, CGRect frame) {
    static SEL alloc = sel("alloc"), initWithStyle = sel("initWithStyle:"), setFrame = sel("setFrame:");
    Class cls = host::lookUpClass("_UIBackdropView");
    // Returns nothing when the class is absent; makeSubstituteBackdrop then stores that nothing on
    // the owner.
    if (!cls) return nullptr;
    id backdrop = host::autorelease(send<id>(send<id>(cls, alloc), initWithStyle, style));
    send<void>(backdrop, setFrame, frame);
    return backdrop;
}

id makeSubstituteBackdrop(id owner) {
    static SEL bounds = sel("bounds"), store = sel("setSubstitutedBackdropView:");
    id substitute = makeBackdropOfStyle(kSubstituteBackdropStyle, send<CGRect>(owner, bounds));
    send<void>(owner, store, substitute);
    return substitute;
}

}  // namespace umbranexi
