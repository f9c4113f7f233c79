// Calendar's month with the day's events below it while an event is being
// searched for: the month title and today's circle in Calendar's red, the
// week rows, the list of events (one in a red calendar), the switch between
// month and list, and the keyboard at the bottom.
#include "sim/apps/OutsideApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include <array>
#include <string>

namespace scenes {

using namespace kit;

sim::Identity calendarApplication() { return sim::apps::calendar(); }

namespace {

id calendarRed() { return rgb(1, 59 / 255.0, 48 / 255.0); }

// The keyboard: a light key plane with three rows of letter keys and the
// key being pressed shown above it.
void keyboard(id parent, CGRect frame) {
    double w = frame.size.width;
    id board = add(parent, view("UIKeyboard", frame));
    id plane = add(board, view("UIBKeyplaneView", {{0, 0}, frame.size}, rgb(0.82, 0.83, 0.86)));
    constexpr std::array<const char*, 3> rows{{"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}};
    double key = (w - 4) / 10, height = (frame.size.height - 16) / 3;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string letters = rows[r];
        double left = (w - key * double(letters.size())) / 2;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            id k = add(plane, view("UIView", {{left + key * double(i) + 3, 6 + height * double(r)}, {key - 6, height - 10}},
                                   color::whiteColor()));
            round(k, 5);
            add(k, label({{0, 0}, {key - 6, height - 10}}, letters.substr(i, 1), {18, false, nullptr, Align::Centre}));
        }
    }
    id pressed = add(parent, view("UIKBKeyView", {{frame.origin.x + 3 * key, frame.origin.y - 46}, {key + 8, 52}},
                                  color::whiteColor()));
    round(pressed, 6);
    add(pressed, label({{0, 0}, {key + 8, 40}}, "D", {24, false, nullptr, Align::Centre}));
}

}  // namespace

id buildCalendarMonth(CGSize screen) {
    double w = screen.width;
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    add(root, label({{16, 26}, {w - 90, 28}}, "December 2026", {22, true, calendarRed()}));
    id toggle = add(root, view("CompactMonthDividedListSwitchButton", {{w - 60, 26}, {44, 28}}, grey(0.93)));
    round(toggle, 6);
    add(toggle, label({{0, 0}, {44, 28}}, "\u2630", {16, false, calendarRed(), Align::Centre}));

    double cell = w / 7, y = 60;
    constexpr std::array<const char*, 7> days{{"S", "M", "T", "W", "T", "F", "S"}};
    for (std::size_t i = 0; i < days.size(); ++i)
        add(root, label({{cell * double(i), y}, {cell, 16}}, days[i], {11, false, grey(0.45), Align::Centre}));
    y += 20;
    int day = 6;
    for (int week = 0; week < 3; ++week) {
        id row = add(root, view("CompactMonthWeekView", {{0, y}, {w, 36}}, color::whiteColor()));
        add(row, view("UIView", {{0, 0}, {w, 0.5}}, grey(0.8)));
        for (int d = 0; d < 7; ++d, ++day) {
            CGRect at{{cell * d + (cell - 30) / 2, 3}, {30, 30}};
            std::string number = std::to_string(day);
            if (day == 16) {
                id circle = add(row, view("CompactMonthWeekTodayCircle", at, calendarRed()));
                round(circle, 15);
                add(circle, label({{0, 0}, at.size}, number, {16, true, color::whiteColor(), Align::Centre}));
            } else {
                add(row, label(at, number, {16, false, nullptr, Align::Centre}));
            }
        }
        y += 36;
    }

    add(root, view("UIView", {{0, y + 4}, {w, 0.5}}, grey(0.8)));
    struct Event {
        const char* time;
        const char* title;
        id colour;
        bool redTitle;
    };
    const std::array<Event, 3> events{{
        {"09:00", "Team stand-up", rgb(0, 0.48, 1), false},
        {"12:30", "Dentist", rgb(1, 0, 0), true},
        {"18:00", "Choir rehearsal", rgb(0.3, 0.75, 0.4), false},
    }};
    y += 12;
    for (const Event& e : events) {
        add(root, label({{16, y}, {60, 22}}, e.time, {15, false, grey(0.45)}));
        id bar = add(root, view("UIView", {{78, y + 2}, {4, 18}}, e.colour));
        round(bar, 2);
        // Events of the red calendar show their titles in its red.
        add(root, label({{92, y}, {w - 108, 22}}, e.title, {16, true, e.redTitle ? e.colour : nullptr}));
        y += 32;
    }
    keyboard(root, {{0, screen.height - 170}, {w, 170}});
    statusBar(window, w);
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes
