// The Phone application's keypad: the number typed so far, the twelve
// number-pad buttons, the call button, the delete button and the tab bar.
#include "sim/apps/StockApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include <array>

namespace scenes {

using namespace kit;

sim::Identity phoneApplication() { return sim::apps::identityOf(sim::apps::kPhone); }

namespace {

// The tab bar the stock applications share: a light bar with its item titles,
// the selected one in the system blue.
void tabBar(id parent, CGSize screen, std::initializer_list<const char*> items, std::size_t selected) {
    double h = 49, top = screen.height - h;
    id bar = add(parent, view("UIView", {{0, top}, {screen.width, h}}));
    // A tab bar's ground is the bars' light blur material, not an opaque grey.
    add(bar, view("_UIBarBackground", {{0, 0}, {screen.width, h}}));
    add(bar, view("UIView", {{0, 0}, {screen.width, 0.5}}, grey(0.7)));
    double step = screen.width / static_cast<double>(items.size());
    std::size_t i = 0;
    for (const char* item : items) {
        id colour = i == selected ? rgb(0, 122 / 255.0, 1) : grey(0.55);
        id dot = add(bar, view("UIView", {{step * double(i) + step / 2 - 11, 6}, {22, 22}}, colour));
        round(dot, 6);
        add(bar, label({{step * double(i), 31}, {step, 14}}, item, {10, false, colour, Align::Centre}));
        ++i;
    }
}

}  // namespace

id buildPhoneKeypad(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    id dialer = add(root, viewOr("PHHandsetDialerView", "UIView", {{0, 0}, screen}));
    send<void>(dialer, "setBackgroundColor:", color::white(1, 1));
    double w = screen.width;
    add(dialer, label({{16, 56}, {w - 32, 44}}, "(555) 010-4242", {34, false, nullptr, Align::Centre}));
    add(dialer, label({{16, 100}, {w - 32, 20}}, "Add Number", {15, false, rgb(0, 122 / 255.0, 1), Align::Centre}));

    constexpr std::array<char, 12> digits{'1', '2', '3', '4', '5', '6', '7', '8', '9', '*', '0', '#'};
    constexpr std::array<const char*, 12> letters{"", "ABC", "DEF", "GHI", "JKL", "MNO",
                                                  "PQRS", "TUV", "WXYZ", "", "+", ""};
    double size = std::min(78.0, (w - 80) / 3), gap = size * 0.3;
    double left = (w - 3 * size - 2 * gap) / 2, top = 138;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        CGPoint at{left + double(i % 3) * (size + gap), top + double(i / 3) * (size + gap * 0.6)};
        id button = add(dialer, view("TPNumberPadButton", {at, {size, size}}));
        send<void>(button, "setCharacter:", static_cast<long>(digits[i]));
        if (*letters[i])
            add(button, label({{0, size * 0.68}, {size, 12}}, letters[i], {9, true, nullptr, Align::Centre}));
    }
    double callTop = top + 4 * (size + gap * 0.6);
    id call = add(dialer, view("UIView", {{(w - size) / 2, callTop}, {size, size}}, rgb(0.3, 0.85, 0.39)));
    round(call, size / 2);
    add(call, label({{0, 0}, {size, size}}, "Call", {15, true, color::whiteColor(), Align::Centre}));
    id erase = add(dialer, view("PHHandsetDialerDeleteButton", {{w - left - size + 10, callTop + size / 2 - 14}, {40, 28}}));
    // The delete key's glyph: a dark tag with a cross in it.
    id glyph = add(erase, view("UIView", {{4, 4}, {32, 20}}, grey(0.25)));
    round(glyph, 4);
    add(glyph, view("UIView", {{13, 9}, {10, 2}}, grey(0.95)));

    tabBar(root, screen, {"Favorites", "Recents", "Contacts", "Keypad", "Voicemail"}, 3);
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes
