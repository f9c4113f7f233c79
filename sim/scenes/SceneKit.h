// Small builders the scenes share. Everything goes through message sends, as
// the host's own code would make the calls, so that loaded libraries see
// initWithFrame:, setBackgroundColor:, addSubview: and the rest. A class the
// process lacks yields none, and none is skipped wherever it is added.
#pragma once

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Send.h"

#include <initializer_list>
#include <string>

namespace scenes::kit {

enum class Align : long { Left = 0, Centre = 1, Right = 2 };

struct TextStyle {
    double size = 17;
    bool bold = false;
    id colour = nullptr;  // black when none
    Align align = Align::Left;
    long lines = 1;
};

// `[[cls alloc] initWithFrame:frame]`, autoreleased; none when the class is missing.
id view(const char* className, CGRect frame, id background = nullptr);
id label(CGRect frame, const std::string& text, const TextStyle& style, const char* className = "UILabel");
// Gives a label the host already made its text and style; returns it.
id fillLabel(id label, const std::string& text, const TextStyle& style);
// The first class the process has, for host views a scene would rather show
// as their own class ("UITableViewCell", else "UIView").
id viewOr(const char* className, const char* fallback, CGRect frame, id background = nullptr);
// A frosted material view (`materialViewWithStyleOptions:`); none without MaterialKit.
id material(CGRect frame, unsigned long options);
// A window covering the screen, made key and visible.
id window(CGSize screen, id background = nullptr);
// The status bar over an application: its own window, shown above the
// application's, holding the bar that draws the time.
void statusBar(id window, double width);

// `[parent addSubview:child]` (skipped for none); returns the child.
id add(id parent, id child);
void round(id view, double radius, bool clip = true);
// A vertical gradient layer behind the view's content.
void gradient(id view, std::initializer_list<id> colours, CGPoint start = {0.5, 0}, CGPoint end = {0.5, 1});
// Stores `value` in the named instance variable, when the object has it.
void setIvar(id object, const char* name, id value);
// Sets an object property through its setter ("artworkView" sends
// setArtworkView:), or its "_artworkView" instance variable when the class
// has no setter.
void assign(id object, const std::string& property, id value);

// A table view, plain or grouped; the caller adds its rows and section views
// at the frames it wants.
id tableView(CGRect frame, bool grouped);
// A cell of the style (0 default, 3 subtitle) added to the table at `frame`;
// the first row of a grouped section draws a line along its top edge too.
id tableCell(id table, CGRect frame, long style, const char* title, const char* subtitle, bool firstInSection);
// A section header (or footer) view across the table at `y`; returns the
// height below it.
double sectionView(id table, double y, double width, const char* title, bool footer, double height);

// An application icon: a rounded square in its colour with a letter, and its
// name below (or none for dock icons).
id appIcon(CGPoint origin, id colour, const std::string& letter, const std::string& name, id nameColour);

inline id rgb(double r, double g, double b, double a = 1) { return color::rgba(r, g, b, a); }
inline id grey(double white, double a = 1) { return color::white(white, a); }

}  // namespace scenes::kit
