// The settings-page kit, an outside component the Settings application hosts:
// pages made of blocks (section headers and section containers) holding rows.
//
//   STKListController            a page: `sectionViewController`, `specifiers`,
//                                `loadRowsFromResource:target:`
//   STKSectionViewController     `insertBlock:`, `clearBlocks`, `repositionBlocks`, `blocks`
//   STKSectionHeader             `setHeaderText:`, `setSubtitleText:`
//   STKSectionContainer          `addRow:`, `rows`; its rows lie on a rounded
//                                STKBubbleBackgroundView filling it
//   STKSwitchRow                 bound: `setIdentifier:`, `setKey:`, `setDefaultValue:`, `loadValue`
//   STKSliderRow                 bound: `titleLabel`, `slider` (a UISlider), `setShowsValue:`
//   STKColorRow                  bound: `initWithKey:identifier:defaultColor:`, `headerLabel`
//   STKPageLinkRow               `setViewController:`: shown when tapped
//   STKExternalLinkRow           `headerLabel`, `subtitleLabel`, `linkButton`
//   STKActionLinkRow             `setAction:`: a block run when tapped
//
// A bound row shows the value stored under its key in its identifier's file,
// or its default while the key is missing; when the user changes it, it
// writes the key at once (RowStorage.h), then runs its `changeHandler` block.
// The user's gestures are messages too: `tap` on every row, `toggle` on a
// switch, `slideToValue:` on a slider, `chooseColor:` on a colour row.
#pragma once

#include "sim/uikit/View.h"

#include <string>

namespace sim::preferences {

struct RowObject : ViewObject {
    Strong headerLabel;    // UILabel
    Strong subtitleLabel;  // UILabel
};

struct BoundRowObject : RowObject {
    std::string identifier;  // none: the row keeps its value only in memory
    std::string key;
    Strong changeHandler;  // a block, or none
};

struct SwitchRowObject : BoundRowObject {
    bool fallback = false;
    Strong switchView;  // UISwitch: holds the row's state
};

struct SliderRowObject : BoundRowObject {
    Strong slider;      // UISlider: its range and value
    Strong fill;        // the filled part of the slider's track
    Strong valueLabel;  // the value, when the row shows it
    bool showsValue = false;
};

struct ColorRowObject : BoundRowObject {
    std::string fallback;
    std::string color;  // what the row shows: the stored string or the default
    Strong swatch;
};

struct PageLinkRowObject : RowObject {
    Strong viewController;
};

struct ExternalLinkRowObject : RowObject {
    Strong linkButton;  // UIButton
};

struct ActionLinkRowObject : RowObject {
    Strong action;  // a block
};

struct SectionHeaderObject : ViewObject {
    Strong headerLabel, subtitleLabel;
};

struct SectionContainerObject : ViewObject {
    Strong bubble;  // STKBubbleBackgroundView: the rounded white ground behind the rows
    std::vector<Strong> rows;
    WeakRef sectionViewController;  // set when the container is inserted
};

// Whether a bound row's key is missing from its file (the row shows its default).
bool showsDefault(id row);

void installRows(Runtime& rt);
void installSectionBlocks(Runtime& rt);
void installListControllers(Runtime& rt);

// Every class of the kit, superclasses first.
void installPreferencesKit(Runtime& rt);

// The kit's shared library, which any process may load by path (Settings has
// the kit from launch): loading it declares the kit's classes in the current
// process unless they are there already.
inline constexpr char kKitLibraryPath[] = "/usr/lib/libSettingsKit.dylib";
void loadKitLibrary();

}  // namespace sim::preferences
