// UIAlertController (a title, a message, text fields and buttons, presented
// modally) and UIAlertAction (a button: title, style, handler), with the
// gestures of a person on an alert that is showing.
#pragma once

#include "sim/uikit/ViewController.h"

#include <string>
#include <vector>

namespace sim {

// UIAlertActionStyle and UIAlertControllerStyle.
enum AlertActionStyle : long { kAlertActionDefault = 0, kAlertActionCancel = 1, kAlertActionDestructive = 2 };
enum AlertStyle : long { kAlertStyleActionSheet = 0, kAlertStyleAlert = 1 };

struct AlertActionObject : Object {
    Strong title;
    long style = kAlertActionDefault;
    bool enabled = true;
    Strong handler;  // a block, or none
};

struct AlertControllerObject : ViewControllerObject {
    Strong message;
    long preferredStyle = kAlertStyleActionSheet;
    std::vector<Strong> actions;     // buttons in the order they were added
    std::vector<Strong> textFields;  // UITextField, alert style only
};

// Types `text` into the alert's first text field; false when it has none.
bool typeIntoAlert(id alert, const std::string& text);
// Presses the enabled button titled `title`: the alert is dismissed, then the
// button's handler runs. False when there is no such button.
bool pressAlertButton(id alert, const std::string& title);

void installAlerts(Runtime& rt);

}  // namespace sim
