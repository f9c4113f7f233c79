/*
 * Turns a settings page into plain text by reading its live view objects through message sends.
 * describePage walks the blocks of the page's section view controller in order. Each section
 * header gives a title and subtitle, and any other block gives one RowInfo per row from
 * describeRow, which picks the kind by class and reads the current value. findRow and pageText
 * rebuild that description on every call, so each reflects the page as it is at that moment.
 * pageText numbers the blocks and sets each row in fixed-width columns, and alertText renders a
 * presented controller on its own.
 */
#include "sim/preferences/PageText.h"

#include "common/Foundation.h"
#include "sim/foundation/Printable.h"
#include "sim/preferences/Kit.h"

#include <cstdio>
#include <optional>

namespace sim::preferences {

namespace {

// Sends the no-argument selector and converts the returned object to a UTF-8 std::string; every
// label, subtitle and title read in this file goes through here.
std::string text(id object, const char* selector) { return ns::utf8(send<id>(object, sel(selector))); }

std::string number(double v) {
    char buf[32];
    // %g drops trailing zeros, so 0.5 prints as "0.5" and 100 as "100"; with the default precision
    // its output fits well inside 32 bytes.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

RowInfo describeRow(id row) {
    RowInfo info;
    info.row = row;
    info.label = text(row, "headerText");
    info.subtitle = text(row, "subtitleText");
    // Comes from showsDefault, which is true only for a bound row that has both identifier and key
    // but no stored value under that key.
    info.isDefault = showsDefault(row);
    // The class checks run in this order and stop at the first match; a row of none of these
    // classes keeps RowKind::Other and an empty value.
    if (ns::isKindOf(row, "STKSwitchRow")) {
        info.kind = RowKind::Switch;
        info.value = send<bool>(row, sel("isOn")) ? "on" : "off";
    } else if (ns::isKindOf(row, "STKSliderRow")) {
        info.kind = RowKind::Slider;
        id slider = send<id>(row, sel("slider"));
        info.minimum = send<float>(slider, sel("minimumValue"));
        info.maximum = send<float>(slider, sel("maximumValue"));
        // Minimum and maximum are floats widened to double; the value string goes through number,
        // so 0.25 becomes "0.25".
        info.value = number(send<float>(slider, sel("value")));
    } else if (ns::isKindOf(row, "STKColorRow")) {
        info.kind = RowKind::Color;
        info.value = text(row, "value");
        // A colour row also writes its colour into its subtitle label (see showColor), so clearing
        // it here keeps the colour from printing twice.
        info.subtitle.clear();
    } else if (ns::isKindOf(row, "STKPageLinkRow")) {
        info.kind = RowKind::PageLink;
    } else if (ns::isKindOf(row, "STKExternalLinkRow")) {
        info.kind = RowKind::ExternalLink;
    } else if (ns::isKindOf(row, "STKActionLinkRow")) {
        info.kind = RowKind::ActionLink;
    }
    return info;
}

}  // namespace

// Column label for pageText; both link kinds print as "link", and Other or any value outside the
// listed cases falls through to "row".
const char* kindName(RowKind kind) {
    switch (kind) {
        case RowKind::Switch: return "switch";
        case RowKind::Slider: return "slider";
        case RowKind::Color: return "colour";
        case RowKind::PageLink: return "link";
        case RowKind::ExternalLink: return "link";
        case RowKind::ActionLink: return "action";
        case RowKind::Other: break;
    }
    return "row";
}

std::vector<BlockInfo> describePage(id page) {
    std::vector<BlockInfo> out;
    id sections = send<id>(page, sel("sectionViewController"));
    // Each block is either a header with a title and no rows, or a container whose rows are
    // described in order; an empty container still yields a BlockInfo.
    for (id block : ns::items(send<id>(sections, sel("blocks")))) {
        BlockInfo info;
        if (ns::isKindOf(block, "STKSectionHeader")) {
            info.header = true;
            info.title = text(block, "headerText");
            info.subtitle = text(block, "subtitleText");
        } else {
            for (id row : ns::items(send<id>(block, sel("rows")))) info.rows.push_back(describeRow(row));
        }
        out.push_back(std::move(info));
    }
    return out;
}

// Matches the exact label text and returns a copy of the first match in page order, so a later row
// with the same label cannot be found this way.
std::optional<RowInfo> findRow(id page, const std::string& label) {
    for (const BlockInfo& block : describePage(page))
        for (const RowInfo& row : block.rows)
            if (row.label == label) return row;
    return std::nullopt;
}

std::string pageText(id page) {
    std::string out = ns::classNameOf(page) + "\n";
    int n = 0;
    for (const BlockInfo& block : describePage(page)) {
        char index[16];
        // %3d pads the block number to three columns plus a space, e.g. block 7 gives "  7 ", the
        // same width as the four blanks used on a block's later rows.
        std::snprintf(index, sizeof index, "%3d ", ++n);
        if (block.header) {
            out += std::string(index) + "# " + printable(block.title);
            if (!block.subtitle.empty()) out += " -- " + printable(block.subtitle);
            out += "\n";
            continue;
        }
        bool first = true;
        for (const RowInfo& row : block.rows) {
            char line[512];
            std::string value = printable(row.value);
            if (row.kind == RowKind::Slider) value += " (" + number(row.minimum) + " to " + number(row.maximum) + ")";
            // Link rows show only ">" whatever their value; a default marker can still be appended
            // after it.
            if (row.kind == RowKind::PageLink || row.kind == RowKind::ExternalLink) value = ">";
            if (row.isDefault) value += " [default]";
            // Columns are the index (first row of a block only), the kind padded to 7 characters,
            // and the label padded to 34; snprintf cuts anything past 511 characters.
            std::snprintf(line, sizeof line, "%s| %-7s %-34s %s", first ? index : "    ", kindName(row.kind),
                          printable(row.label).c_str(), value.c_str());
            std::string text = line;
            // Removes the trailing spaces the %-34s padding leaves when the value is empty.
            text.erase(text.find_last_not_of(' ') + 1);
            out += text;
            if (!row.subtitle.empty()) out += "  -- " + printable(row.subtitle);
            out += "\n";
            first = false;
        }
        // A container with no rows still prints one line under its number.
        if (block.rows.empty()) out += std::string(index) + "| (empty)\n";
    }
    return out;
}

std::string alertText(id alert) {
    // Anything that is not a UIAlertController is reported by its class name only.
    if (!ns::isKindOf(alert, "UIAlertController")) return "Presented: " + ns::classNameOf(alert) + "\n";
    std::string out = "Alert: " + printable(text(alert, "title"));
    std::string message = printable(text(alert, "message"));
    if (!message.empty()) out += " -- " + message;
    out += "\n";
    for (id field : ns::items(send<id>(alert, sel("textFields")))) out += "  [text field] \"" + printable(text(field, "text")) + "\"\n";
    std::string buttons;
    for (id action : ns::items(send<id>(alert, sel("actions")))) {
        if (!buttons.empty()) buttons += ", ";
        buttons += printable(text(action, "title"));
    }
    // Buttons follow the alert's action order, separated by commas; with no actions the line ends
    // right after "buttons: ".
    out += "  buttons: " + buttons + "\n";
    return out;
}

}  // namespace sim::preferences
