// A settings page as text, for people at a terminal: its blocks in order,
// each row with its kind, label, current value and whether that value is the
// row's default (its key is missing). Also finds rows by label so that a
// person's gesture can be sent to the right one.
#pragma once

#include "common/Runtime.h"

#include <string>
#include <vector>

namespace sim::preferences {

enum class RowKind { Switch, Slider, Color, PageLink, ExternalLink, ActionLink, Other };

struct RowInfo {
    id row = nullptr;
    RowKind kind = RowKind::Other;
    std::string label;     // the header (a slider's title)
    std::string subtitle;  // a colour row shows its colour here
    std::string value;     // "on" / "off", the slider's number, the colour; "" for links
    bool isDefault = false;
    double minimum = 0, maximum = 0;  // sliders
};

struct BlockInfo {
    bool header = false;  // a section header; otherwise a container
    std::string title, subtitle;
    std::vector<RowInfo> rows;
};

std::vector<BlockInfo> describePage(id page);
const char* kindName(RowKind kind);

// The first row of the page labelled exactly `label`; none when there is none.
std::optional<RowInfo> findRow(id page, const std::string& label);

// The page as lines of text, headed by its class name.
std::string pageText(id page);
// An alert as lines of text; any other presented controller by its class.
std::string alertText(id alert);

}  // namespace sim::preferences
