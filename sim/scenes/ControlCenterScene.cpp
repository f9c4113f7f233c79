// Control Center: module tiles on frosted module materials, sliders, and the
// Umbrane toggle module when the device has it.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"
#include "sim/controlcenter/ControlCenter.h"

namespace scenes {

using namespace kit;

namespace {

const char kModuleKey = 0;

// A module tile: the module's material (options 16) under its content.
id tile(id parent, CGRect frame, double radius = 19) {
    id container = add(parent, viewOr("CCUIContentModuleContainerView", "UIView", frame));
    id materialView = add(container, material({{0, 0}, frame.size}, 16));
    if (!materialView) materialView = add(container, view("UIView", {{0, 0}, frame.size}, grey(0.2, 0.4)));
    round(materialView, radius);
    setIvar(container, "_moduleMaterialView", materialView);
    id content = add(container, view("UIView", {{0, 0}, frame.size}));
    setIvar(container, "_contentView", content);
    return content;
}

id circle(id parent, CGPoint centre, double size, id colour, const std::string& glyph) {
    id c = add(parent, view("UIView", {{centre.x - size / 2, centre.y - size / 2}, {size, size}}, colour));
    round(c, size / 2, false);
    add(c, label({{0, 0}, {size, size}}, glyph, {size * 0.45, true, color::whiteColor(), Align::Centre}));
    return c;
}

const char kMediaPanelKey = 0;

// The media controls panel as Control Center shows it (style 3): a light
// card with a header (artwork, song and artist), the transport, and the
// volume slider.
id mediaPanel(CGSize size) {
    Class cls = host::lookUpClass("MediaControlsPanelViewController");
    if (!cls) return nullptr;
    id panel = host::make("MediaControlsPanelViewController");
    send<void>(panel, "setStyle:", 3L);
    id root = send<id>(panel, "view");
    double w = size.width;
    send<void>(root, "setFrame:", CGRect{{0, 0}, size});
    send<void>(root, "setBackgroundColor:", grey(0.96, 0.92));
    round(root, 19);
    id header = add(root, view("MediaControlsHeaderView", {{0, 0}, {w, 64}}));
    id artwork = add(header, view("UIImageView", {{12, 12}, {40, 40}}, rgb(0.85, 0.33, 0.28)));
    round(artwork, 6);
    assign(header, "artworkView", artwork);
    id song = add(header, label({{60, 14}, {w - 70, 18}}, "Northern Lights", {14, true}));
    id artist = add(header, label({{60, 32}, {w - 70, 18}}, "The Evening Choir", {13, false, grey(0.4)}));
    setIvar(header, "_primaryLabel", song);
    setIvar(header, "_secondaryLabel", artist);
    send<void>(panel, "setHeaderView:", header);
    add(root, label({{0, 68}, {w, 36}}, "\u25C0\u25C0  \u275A\u275A  \u25B6\u25B6", {24, false, grey(0.1), Align::Centre}));
    id volume = add(root, view("MediaControlsVolumeContainerView", {{14, size.height - 34}, {w - 28, 20}}));
    id slider = add(volume, view("MediaControlsVolumeSlider", {{0, 8}, {w - 28, 4}}, grey(0.6, 0.5)));
    assign(volume, "volumeSlider", slider);
    add(slider, view("UIView", {{0, 0}, {(w - 28) * 0.6, 4}}, grey(0.25)));
    id thumb = add(slider, view("UIView", {{(w - 28) * 0.6 - 8, -6}, {16, 16}}, color::whiteColor()));
    round(thumb, 8, false);
    assign(slider, "thumbView", thumb);
    send<void>(panel, "setVolumeContainerView:", volume);
    return panel;
}

}  // namespace

id controlCenterModule(id window) { return window ? host::associated(window, &kModuleKey) : nullptr; }

id buildControlCenter(CGSize screen) {
    id window = kit::window(screen, color::black());
    id wall = add(window, view("UIView", {{0, 0}, screen}));
    gradient(wall, {rgb(0.96, 0.62, 0.45), rgb(0.62, 0.48, 0.8), rgb(0.25, 0.45, 0.78)}, {0, 0}, {1, 1});
    add(window, view("UIView", {{0, 0}, screen}, grey(0.15, 0.45)));
    id root = add(window, viewOr("CCUIModularControlCenterView", "UIView", {{0, 0}, screen}));

    double unit = (screen.width - 5 * 14) / 4, gap = 14, top = 90;
    auto cell = [&](int col, int row, int cols, int rows) {
        return CGRect{{gap + col * (unit + gap), top + row * (unit + gap)},
                      {cols * unit + (cols - 1) * gap, rows * unit + (rows - 1) * gap}};
    };
    // Connectivity: four round buttons.
    CGRect c = cell(0, 0, 2, 2);
    id connectivity = tile(root, c);
    double q = c.size.width / 4;
    circle(connectivity, {q, q}, 52, rgb(1, 0.58, 0), "\u2708");
    circle(connectivity, {3 * q, q}, 52, rgb(0.3, 0.8, 0.35), "\u21C5");
    circle(connectivity, {q, 3 * q}, 52, rgb(0, 0.48, 1), "W");
    circle(connectivity, {3 * q, 3 * q}, 52, rgb(0, 0.48, 1), "B");
    // Music: the media controls panel, kept by the window as Control Center's
    // media module keeps it.
    CGRect m = cell(2, 0, 2, 2);
    id music = tile(root, m);
    if (id panel = mediaPanel(m.size)) {
        host::setAssociated(window, &kMediaPanelKey, panel, Association::Retain);
        add(music, send<id>(panel, "view"));
    }
    // Small toggles.
    id lock = tile(root, cell(0, 2, 1, 1), unit / 2);
    add(lock, label({{0, 0}, {unit, unit}}, "\u21BB", {28, true, color::whiteColor(), Align::Centre}));
    id dnd = tile(root, cell(1, 2, 1, 1), unit / 2);
    add(dnd, label({{0, 0}, {unit, unit}}, "\u263E", {28, true, color::whiteColor(), Align::Centre}));
    // Sliders.
    for (int i = 0; i < 2; ++i) {
        CGRect s = cell(2 + i, 2, 1, 2);
        id slider = tile(root, s);
        double level = i == 0 ? 0.6 : 0.35;
        add(slider, view("UIView", {{0, s.size.height * (1 - level)}, {s.size.width, s.size.height * level}},
                         color::whiteColor()));
        add(slider, label({{0, s.size.height - 44}, {s.size.width, 30}}, i == 0 ? "\u2600" : "\u266A",
                          {22, true, grey(0.45), Align::Centre}));
    }
    // The Umbrane module: the very object Control Center loaded from its
    // bundle, so a touch on it (and its refresh) shows here. Control Center
    // comes on screen, every module refreshes, and the module's content view
    // moves into its tile.
    CGRect u = cell(0, 3, 1, 1);
    sim::controlcenter::present();
    Class moduleClass = host::lookUpClass("CTXTestModule");
    for (const auto& info : sim::controlcenter::modules()) {
        if (!moduleClass || !host::isKindOf(info.module, moduleClass)) continue;
        host::setAssociated(window, &kModuleKey, info.module, Association::Retain);
        id content = tile(root, u, unit / 2);
        id moduleView = send<id>(send<id>(info.module, "contentViewController"), "view");
        if (moduleView) {
            send<void>(moduleView, "setFrame:", CGRect{{0, 0}, u.size});
            add(content, moduleView);
        }
        break;
    }
    id camera = tile(root, cell(1, 3, 1, 1), unit / 2);
    add(camera, label({{0, 0}, {unit, unit}}, "\u25C9", {28, true, color::whiteColor(), Align::Centre}));
    return window;
}

}  // namespace scenes
