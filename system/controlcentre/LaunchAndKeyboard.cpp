// Two small surfaces: the zoom view SpringBoard animates when an application
// launches becomes plain black in dark mode (under `hijackSnap`), and the
// keyboard is kept dark in dark mode (under `darkKeyboard`).
#include "common/Color.h"
#include "common/Host.h"
#include "system/Settings.h"
#include "system/ViewHelpers.h"
#include "system/controlcentre/ControlCentreParts.h"

namespace umbranexi::controlcentre {

namespace {

using namespace views;

// A plain black view standing where the launch snapshot would be.
id blackStandIn(id zoomView) {
    static SEL alloc = sel("alloc"), initWithFrame = sel("initWithFrame:"), frame = sel("frame"),
               setBackground = sel("setBackgroundColor:");
    id view = send<id>(send<id>(host::lookUpClass("UIView"), alloc), initWithFrame, send<CGRect>(zoomView, frame));
    send<void>(view, setBackground, color::black());
    return host::autorelease(view);
}

id UIController_zoomView(id self, SEL cmd, id sceneHandle, id displayConfiguration, long orientation, id snapshot,
                         CGSize snapshotSize, id statusBarDescriptor, bool decodeImage) {
    id zoomView = hooks::previous<&UIController_zoomView>(self, cmd, sceneHandle, displayConfiguration, orientation,
                                                          snapshot, snapshotSize, statusBarDescriptor, decodeImage);
    if (!settings().hijackSnap || !dark()) return zoomView;
    return blackStandIn(zoomView);
}

void KBRenderConfig_setLightKeyboard(id self, SEL cmd, bool light) {
    bool forceDark = dark() && settings().darkKeyboard;
    hooks::previous<&KBRenderConfig_setLightKeyboard>(self, cmd, forceDark ? false : light);
}

}  // namespace

void installLaunchAndKeyboard(hooks::Group& group) {
    group
        .hookClassMethod<&UIController_zoomView>(
            "SBUIController",
            "zoomViewForDeviceApplicationSceneHandle:displayConfiguration:interfaceOrientation:snapshot:snapshotSize:"
            "statusBarDescriptor:decodeImage:")
        .hook<&KBRenderConfig_setLightKeyboard>("UIKBRenderConfig", "setLightKeyboard:");
}

}  // namespace umbranexi::controlcentre
