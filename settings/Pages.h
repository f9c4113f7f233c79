// The settings bundle UmbraneXIPrefs: its page classes, made when the Settings
// application loads the bundle.
#pragma once

namespace pages {

inline constexpr char kRootListController[] = "UMBRootListController";
inline constexpr char kPatchesListController[] = "UMBPatchesListController";
inline constexpr char kTriggersListController[] = "UMBTriggersListController";
inline constexpr char kAdvancedListController[] = "UMBAdvancedListController";
inline constexpr char kAdvancedApplicationListController[] = "UMBAdvancedApplicationListController";
inline constexpr char kSelectProfileListController[] = "UMBSelectProfileListController";
inline constexpr char kSelectAppProfileListController[] = "UMBSelectAppProfileListController";

// The event-assignment service: installed when its library is present; its
// page for one listener is found by class name.
inline constexpr char kEventServiceLibrary[] = "/usr/lib/libeventassign.dylib";
inline constexpr char kListenerSettingsClass[] = "EVAListenerSettingsViewController";

// The bundle's load-time initialiser: creates every page class under the
// kit's page class. Nothing happens where the kit is missing.
void registerPageClasses();

// Whether the event-assignment service's library is on the device.
bool eventServiceInstalled();

void defineRootPage();
void definePatchesPages();
void defineEditorPages();
void defineSelectionPages();

}  // namespace pages
