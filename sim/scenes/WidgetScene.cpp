// The Today view in SpringBoard with the weather widget: a widget platter
// (material, header and body overlays, header with its expand button) whose
// content is the widget's own view, drawn by the widget's process.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"
#include "sim/device/Device.h"
#include "sim/device/Identities.h"
#include "sim/extensions/RemoteView.h"
#include "sim/materialkit/MaterialView.h"

namespace scenes {

using namespace kit;

namespace {

constexpr double kHeaderHeight = 36;
constexpr double kContentHeight = 220;

// The widget's principal view controller, inside the widget's process. Its
// view has no background of its own: the platter shows through.
id weatherController() {
    id controller = host::make("UIViewController");
    id content = send<id>(controller, "view");
    double w = 343;  // laid out again at the platter's width
    send<void>(content, "setFrame:", CGRect{{0, 0}, {w, kContentHeight}});
    add(content, label({{16, 12}, {w - 32, 26}}, "Cupertino", {20, true}));
    add(content, label({{16, 38}, {w - 32, 20}}, "Mostly Sunny", {15, false, grey(0.35)}));
    add(content, label({{w - 120, 12}, {104, 52}}, "21\u00B0", {44, false, nullptr, Align::Right}));
    id sun = add(content, viewOr("UIImageView", "UIView", {{16, 76}, {46, 46}}, rgb(1, 0.8, 0.15)));
    round(sun, 23);
    const char* hours[] = {"Now", "10", "11", "12", "13"};
    const char* temps[] = {"21\u00B0", "22\u00B0", "24\u00B0", "25\u00B0", "25\u00B0"};
    double step = (w - 32) / 5;
    for (int i = 0; i < 5; ++i) {
        double x = 16 + step * i;
        add(content, label({{x, 136}, {step, 18}}, hours[i], {13, false, grey(0.35), Align::Centre}));
        id icon = add(content, viewOr("UIImageView", "UIView", {{x + step / 2 - 12, 158}, {24, 24}},
                                      i < 3 ? rgb(1, 0.8, 0.15) : rgb(0.6, 0.7, 0.8)));
        round(icon, 12);
        add(content, label({{x, 186}, {step, 20}}, temps[i], {15, true, nullptr, Align::Centre}));
    }
    return controller;
}

// The weather widget's process, launched when it is not running.
Process& weatherProcess() {
    sim::Device& device = currentProcess().device();
    sim::Identity identity = sim::identities::weatherWidget();
    if (Process* p = device.find(identity.bundleIdentifier.value_or(""))) return *p;
    return device.launch(identity);
}

// "Show More": the platter's expand button, a pill on a material.
id expandButton(CGRect frame) {
    id button = view("WGShortLookStyleButton", frame);
    if (!button) return nullptr;
    id background = add(button, material({{0, 0}, frame.size}, 1));
    setIvar(button, "_backgroundView", background);
    id title = add(button, label({{0, 0}, frame.size}, "Show More", {12, true, grey(0.3), Align::Centre}));
    setIvar(button, "_titleLabel", title);
    return button;
}

id widgetPlatter(CGRect frame) {
    double w = frame.size.width, h = frame.size.height;
    id platter = view("WGWidgetPlatterView", frame);
    if (!platter) return nullptr;
    id background = add(platter, material({{0, 0}, {w, h}}, 1));
    assign(platter, "backgroundView", background);
    id headerOverlay = add(platter, material({{0, 0}, {w, kHeaderHeight}}, sim::kHeaderOverlayOptions));
    id mainOverlay = add(platter, material({{0, kHeaderHeight}, {w, h - kHeaderHeight}}, sim::kBodyOverlayOptions));
    setIvar(platter, "_headerOverlayView", headerOverlay);
    setIvar(platter, "_mainOverlayView", mainOverlay);
    id head = add(platter, platterHeader(w, "WEATHER", "", rgb(0.3, 0.6, 0.95)));
    setIvar(platter, "_headerContentView", head);
    id more = add(head, expandButton({{w - 96, 7}, {86, 22}}));
    setIvar(head, "_utilityButton", more);

    // The hosting controller's view holds the widget's remote view.
    id hosting = host::make("WGWidgetHostingViewController");
    if (hosting) send<void>(hosting, "setWidgetIdentifier:", ns::string("com.apple.weather.WeatherAppTodayWidget"));
    id contentView = add(platter, hosting ? send<id>(hosting, "view") : view("UIView", {}));
    send<void>(contentView, "setFrame:", CGRect{{0, kHeaderHeight}, {w, h - kHeaderHeight}});
    setIvar(platter, "_contentView", contentView);
    Process& widget = weatherProcess();
    if (id remote = sim::presentRemoteContent(widget, &weatherController)) {
        id remoteView = add(contentView, sim::makeRemoteView(widget, remote));
        send<void>(remoteView, "setFrame:", CGRect{{0, 0}, {w, h - kHeaderHeight}});
    }
    round(platter, 13);
    return platter;
}

}  // namespace

id buildWidget(CGSize screen) {
    id window = kit::window(screen, color::black());
    id wall = add(window, view("UIView", {{0, 0}, screen}));
    gradient(wall, {rgb(0.10, 0.16, 0.42), rgb(0.38, 0.22, 0.55), rgb(0.93, 0.52, 0.36)}, {0.2, 0}, {0.8, 1});
    // The Today view's blur over the wallpaper.
    add(window, view("UIView", {{0, 0}, screen}, grey(0.5, 0.35)));
    add(window, label({{16, 40}, {screen.width - 32, 30}}, "Tuesday, 12 December",
                      {22, true, color::whiteColor()}));
    add(window, widgetPlatter({{8, 90}, {screen.width - 16, kHeaderHeight + kContentHeight}}));
    return window;
}

}  // namespace scenes
