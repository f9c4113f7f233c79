// The settings-page kit as the pages drive it: its classes found by name in
// the Settings process and used through message sends only. Each helper makes
// one block or row configured the way the pages need it.
#pragma once

#include "common/Send.h"

#include <functional>
#include <initializer_list>

namespace pagekit {

// The kit's page class, the base of every page of the bundle.
inline constexpr char kListController[] = "STKListController";

// --- a page's section view controller ------------------------------------------------
void insertBlock(id page, id block);
void clearBlocks(id page);
// Lays the blocks out again; with `layoutPass` the page's view also runs a
// layout pass at once.
void repositionBlocks(id page, bool layoutPass);

// --- blocks ---------------------------------------------------------------------------
id sectionHeader(const char* header, const char* subtitle);
// A container holding `rows` in order.
id container(std::initializer_list<id> rows);
void addRow(id container, id row);

// --- rows -----------------------------------------------------------------------------
// Configured in the order identifier, key, default, header, subtitle, then
// told to load its value. A null subtitle sets none.
id switchRow(const char* identifier, const char* key, bool fallback, const char* header, const char* subtitle);
id pageLinkRow(const char* header, const char* subtitle);
void setViewController(id pageLinkRow, id controller);
// Both labels in `colour`; the link button sends `action` to `target` on touch-up-inside.
id externalLinkRow(const char* header, const char* subtitle, id colour, id target, SEL action);
id actionLinkRow(const char* header, std::function<void()> action);
// A slider from 0 to `maximum` (a maximum of 1 keeps the slider's standard range) showing its value.
id sliderRow(const char* identifier, const char* key, const char* title, double maximum);
id colorRow(const char* key, const char* identifier, const char* fallback, const char* header);
// Runs after a bound row wrote a new value the user chose.
void setChangeHandler(id row, std::function<void()> handler);
// The value a bound row shows: a number for switches and sliders, a string for colours.
id rowValue(id row);

// --- navigation -------------------------------------------------------------------------
id navigationController(id page);
void push(id page, id controller);
void pop(id page);
// Presents an alert (or any controller) on the page's navigation controller, animated.
void present(id page, id controller);

// --- alerts -------------------------------------------------------------------------------
enum class ActionStyle : long { Default = 0, Cancel = 1, Destructive = 2 };
id alert(const char* title, const char* message);
void addTextField(id alert);
void addAction(id alert, const char* title, ActionStyle style, std::function<void()> handler);
// The text of the alert's first text field; "" when it has none.
std::string firstTextFieldText(id alert);

}  // namespace pagekit
