// The home screen with its icons, a folder, the page dots and the dock; and
// the same folder opened.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include <array>

namespace scenes {

using namespace kit;

namespace {

// One app for the icons: its name, the glyph drawn on its icon, and the red, green and blue parts
// of its colour.
struct App {
    const char* name;
    const char* letter;
    double r, g, b;
};

// The home page shows entries 0 to 10, the folder's tiny icons and the opened folder use 0 to 8,
// and the dock uses 11 to 14.
constexpr std::array<App, 15> kApps{{{"Mail", "M", 0.2, 0.55, 0.98},    {"Calendar", "31", 0.97, 0.97, 0.97},
                                     {"Photos", "P", 0.98, 0.7, 0.2},    {"Camera", "C", 0.45, 0.47, 0.5},
                                     {"Maps", "M", 0.35, 0.75, 0.45},    {"Weather", "W", 0.3, 0.6, 0.95},
                                     {"Clock", "C", 0.1, 0.1, 0.12},     {"Notes", "N", 0.99, 0.85, 0.3},
                                     {"Reminders", "R", 0.97, 0.97, 0.97}, {"Stocks", "S", 0.12, 0.12, 0.14},
                                     {"Journal", "J", 0.55, 0.35, 0.85}, {"Settings", "S", 0.55, 0.56, 0.6},
                                     {"Phone", "P", 0.3, 0.8, 0.35},     {"Safari", "S", 0.25, 0.6, 0.98},
                                     {"Music", "M", 0.98, 0.25, 0.4}}};

void wallpaper(id window) {
    // Covers the window's bounds with a three-colour gradient running from the top-left corner (0,
    // 0) to the bottom-right corner (1, 1).
    id wall = add(window, view("UIView", send<CGRect>(window, "bounds")));
    gradient(wall, {rgb(0.96, 0.62, 0.45), rgb(0.62, 0.48, 0.8), rgb(0.25, 0.45, 0.78)}, {0, 0}, {1, 1});
}

id icon(const App& app, CGPoint at, bool named) {
    // Unnamed icons, as in the dock, pass an empty name.
    return appIcon(at, rgb(app.r, app.g, app.b), app.letter, named ? app.name : "", color::whiteColor());
}

// A folder icon: a frosted rounded square holding tiny icons.
id folderIcon(CGPoint at, const std::string& name) {
    id iconView = view("SBIconView", {at, {60, 76}});
    id image = add(iconView, view("SBFolderIconImageView", {{0, 0}, {60, 60}}));
    round(image, 13.5);
    id background = add(image, view("SBFolderIconBackgroundView", {{0, 0}, {60, 60}}, grey(1, 0.45)));
    setIvar(image, "_backgroundView", background);
    for (int i = 0; i < 9; ++i) {
        const App& app = kApps[static_cast<std::size_t>(i)];
        // Lays the nine minis out three by three on a 15.5-point pitch: i = 5 is column 2, row 1,
        // so that mini sits at (39, 23.5), and the last one ends at 51 inside the 60-point image.
        id mini = add(image, view("UIView", {{8 + (i % 3) * 15.5, 8 + (i / 3) * 15.5}, {12, 12}},
                                  rgb(app.r, app.g, app.b)));
        round(mini, 3);
    }
    // The 76-wide name label starts 8 points left of the icon so it stays centred under the
    // 60-point image.
    add(iconView, label({{-8, 63}, {76, 14}}, name, {11, false, color::whiteColor(), Align::Centre}));
    return iconView;
}

id pageDots(CGRect frame, long pages, long current) {
    id control = view("SBIconListPageControl", frame);
    if (!control) return nullptr;
    // Centres the run of dots: three 7-point dots with 9-point gaps span 39 points, so on a
    // 390-wide frame the first dot starts at 175.5.
    double size = 7, gap = 9, start = (frame.size.width - (pages * size + (pages - 1) * gap)) / 2;
    for (long i = 0; i < pages; ++i) {
        // The current page's dot is opaque white; the others are white at 0.4 alpha, and each is
        // rounded by half its size into a circle.
        id dot = add(control, view("UIView", {{start + double(i) * (size + gap), (frame.size.height - size) / 2},
                                              {size, size}},
                                   grey(1, i == current ? 1.0 : 0.4)));
        round(dot, size / 2, false);
    }
    return control;
}

id dock(CGSize screen) {
    double h = 96;
    id d = view("SBDockView", {{0, screen.height - h}, {screen.width, h}});
    if (!d) return nullptr;
    id background = add(d, view("SBWallpaperEffectView", {{0, 0}, {screen.width, h}}));
    if (background) send<void>(background, "setStyle:", 12L);
    setIvar(d, "_backgroundView", background);
    id list = add(d, view("SBIconListView", {{0, 0}, {screen.width, h}}));
    setIvar(d, "_iconListView", list);
    double step = screen.width / 4;
    // Puts the last four entries into four equal columns, with each 60-point icon centred by (step
    // - 60) / 2.
    for (int i = 0; i < 4; ++i) add(list, icon(kApps[11 + static_cast<std::size_t>(i)], {step * i + (step - 60) / 2, 18}, false));
    return d;
}

}  // namespace

id buildHomeScreen(CGSize screen) {
    id window = kit::window(screen, color::black());
    wallpaper(window);
    id root = add(window, view("SBRootFolderView", {{0, 0}, screen}));
    // Without the root folder view, the window itself takes the icon list.
    if (!root) root = window;
    id list = add(root, view("SBIconListView", {{0, 20}, {screen.width, screen.height - 140}}));
    double step = screen.width / 4;
    for (std::size_t i = 0; i < 11; ++i) {
        // Four columns on a 96-point row pitch: i = 10 is column 2, row 2, at y = 26 + 192 = 218;
        // eleven apps leave row 2's fourth slot free for the folder.
        CGPoint at{step * double(i % 4) + (step - 60) / 2, 26 + 96 * double(i / 4)};
        add(list, icon(kApps[i], at, true));
    }
    add(list, folderIcon({step * 3 + (step - 60) / 2, 26 + 96 * 2}, "Utilities"));
    id dots = add(root, pageDots({{0, screen.height - 126}, {screen.width, 24}}, 3, 0));
    // Records the page dots and the dock in the root's instance variables as well as adding them
    // as subviews.
    setIvar(root, "_pageControl", dots);
    id dockView = add(root, dock(screen));
    setIvar(root, "_dockView", dockView);
    return window;
}

id buildOpenFolder(CGSize screen) {
    id window = kit::window(screen, color::black());
    wallpaper(window);
    add(window, view("UIView", {{0, 0}, screen}, grey(0, 0.25)));  // the dimmed home screen
    id folder = add(window, viewOr("SBFloatyFolderView", "UIView", {{0, 0}, screen}));
    // The folder square is inset 30 points on each side and centred vertically; at width 390 it is
    // 330 across.
    double side = screen.width - 60, top = (screen.height - side) / 2;
    id background = add(folder, view("SBFolderBackgroundView", {{30, top}, {side, side}}));
    round(background, 36);
    id tint = add(background, view("UIView", {{0, 0}, {side, side}}, grey(0.97, 0.75)));
    setIvar(background, "_tintView", tint);
    setIvar(folder, "_backgroundView", background);
    id title = add(folder, label({{24, top - 70}, {screen.width - 48, 44}}, "Utilities",
                                 {34, true, color::whiteColor(), Align::Centre}));
    setIvar(folder, "_titleTextField", title);
    id list = add(folder, view("SBIconListView", {{30, top}, {side, side}}));
    // Three columns of side / 3: at side 330 the step is 110 and the icons start at x = 25, 135
    // and 245.
    double step = side / 3;
    // These icons pass grey(0.15) as their last argument, where the home screen's icons pass
    // white.
    for (std::size_t i = 0; i < 9; ++i)
        add(list, appIcon({step * double(i % 3) + (step - 60) / 2, 14 + step * double(i / 3)},
                          rgb(kApps[i].r, kApps[i].g, kApps[i].b), kApps[i].letter, kApps[i].name, grey(0.15)));
    return window;
}

}  // namespace scenes
