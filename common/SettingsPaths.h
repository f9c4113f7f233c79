// Every file the deliverables share, the keys stored in them and the profile
// folders, as one set of named constants. Paths are the device's absolute
// paths; the settings pages run in Settings, whose home is "/var/mobile", so
// their home-relative paths name the same files as the libraries' paths.
#pragma once

namespace prefs {

inline constexpr char kPreferencesDirectory[] = "/var/mobile/Library/Preferences/";

// --- settings files ------------------------------------------------------------
// Written by the pages, the switch-panel switch; read by the applications
// library and the toggles.
inline constexpr char kSettingsIdentifier[] = "com.harrowdel.UmbraneXIprefs.settings";
inline constexpr char kSettingsFile[] = "/var/mobile/Library/Preferences/com.harrowdel.UmbraneXIprefs.settings.plist";
// The system library's own flags (and custom blur values).
inline constexpr char kSystemSettingsFile[] =
    "/var/mobile/Library/Preferences/com.harrowdel.umbrane12prefs.settings.plist";
// Kept by the application-list store; its existence matters to the applications library.
inline constexpr char kAppListIdentifier[] = "com.harrowdel.umbraneprefs.settings";
inline constexpr char kAppListFile[] = "/var/mobile/Library/Preferences/com.harrowdel.umbraneprefs.settings.plist";
inline constexpr char kDefaultAppListIdentifier[] = "com.harrowdel.umbraneprefs.default";
inline constexpr char kEnabledAppsFile[] = "/var/mobile/Library/Preferences/com.harrowdel.umbrane.enabledapp.plist";
// Names of the selected and the user-made profiles.
inline constexpr char kProfileSelectionFile[] = "/var/mobile/Library/Preferences/com.harrowdel.UmbraneXI.plist";
// The outside add-on's file, written (never read) when dark mode switches.
inline constexpr char kEclipseSettingsFile[] = "/var/mobile/Library/Preferences/com.trassen.eclipse.plist";

// The application preference value published for other software.
inline constexpr char kPreferenceDomain[] = "com.harrowdel.umbrane";
inline constexpr char kDarkModePreferenceKey[] = "HRDDarkModeEnabled";

// --- profile folders and file names --------------------------------------------
inline constexpr char kBlurProfilesDirectory[] = "/Library/Application Support/UmbraneXI/Profiles/";
inline constexpr char kAppProfilesDirectory[] = "/Library/Application Support/UmbraneXI/App Profiles/";
inline constexpr char kProfileExtension[] = ".plist";
// User copies live in the preferences folder: prefix + name + extension.
inline constexpr char kBlurUserCopyPrefix[] = "com.harrowdel.UmbraneXI-profile-";
inline constexpr char kAppUserCopyPrefix[] = "com.harrowdel.UmbraneXI-app-profile-";

inline constexpr char kOriginalProfile[] = "Original";
// The app profile the applications library uses while none is recorded.
inline constexpr char kTrueDarkProfile[] = "True Dark";

namespace key {

// Settings file (and, for the system library, the system settings file).
inline constexpr char kEnabled[] = "enabled";
inline constexpr char kDarkFolders[] = "darkFolders";
inline constexpr char kEnableDock[] = "enableDock";
inline constexpr char kEnableWidgets[] = "enableWidgets";
inline constexpr char kEnableNotifications[] = "enableNotifications";
inline constexpr char kEnableMedia[] = "enableMedia";
inline constexpr char kEnableAlerts[] = "enableAlerts";
inline constexpr char kPageDots[] = "pageDots";
inline constexpr char kReplyNotification[] = "replyNotification";
inline constexpr char kReplyHeader[] = "replyHeader";
inline constexpr char kWhiteHeaders[] = "whiteHeaders";
inline constexpr char kHijackSnap[] = "hijackSnap";
inline constexpr char kDarkKeyboard[] = "darkKeyboard";
inline constexpr char kIgnoreAirPods[] = "ignoreAirPods";
inline constexpr char kEnableCSS[] = "enableCSS";
inline constexpr char kEnableCustomBlur[] = "enableCustomBlur";
inline constexpr char kEnableCustomApps[] = "enableCustomApps";
// System settings file only.
inline constexpr char kLightCC[] = "lightCC";
inline constexpr char kToggleEclipse[] = "toggleEclipse";
// Application lists.
inline constexpr char kEnabledApps[] = "Enabled Apps";

// Blur values: in a blur profile, or (custom blur) in the settings files.
inline constexpr char kUsesColorBurnTintView[] = "usesColorBurnTintView";
inline constexpr char kUsesColorTintView[] = "usesColorTintView";
inline constexpr char kUsesDarkeningTintView[] = "usesDarkeningTintView";
inline constexpr char kUsesGrayscaleTintView[] = "usesGrayscaleTintView";
inline constexpr char kUsesColorOffset[] = "usesColorOffset";
inline constexpr char kLightenGrayscaleWithSourceOver[] = "lightenGrayscaleWithSourceOver";
inline constexpr char kColorBurnTintAlpha[] = "colorBurnTintAlpha";
inline constexpr char kColorBurnTintLevel[] = "colorBurnTintLevel";
inline constexpr char kColorOffsetAlpha[] = "colorOffsetAlpha";
inline constexpr char kDarkeningTintHue[] = "darkeningTintHue";
inline constexpr char kDarkeningTintSaturation[] = "darkeningTintSaturation";
inline constexpr char kColorTintAlpha[] = "colorTintAlpha";
inline constexpr char kColorTintMaskAlpha[] = "colorTintMaskAlpha";
inline constexpr char kDarkeningTintAlpha[] = "darkeningTintAlpha";
inline constexpr char kDarkeningTintBrightness[] = "darkeningTintBrightness";
inline constexpr char kGrayscaleTintAlpha[] = "grayscaleTintAlpha";
inline constexpr char kGrayscaleTintLevel[] = "grayscaleTintLevel";
inline constexpr char kSaturationDeltaFactor[] = "saturationDeltaFactor";
inline constexpr char kBlurRadius[] = "blurRadius";
// Read only from a blur profile, never from the settings files.
inline constexpr char kHeaderOverlayAlpha[] = "headerOverlayAlpha";
inline constexpr char kBodyOverlayAlpha[] = "bodyOverlayAlpha";
inline constexpr char kOutlineBoarder[] = "outlineBoarder";

// Colours: in an app profile, or (custom colours) in the settings file.
inline constexpr char kPrimaryColor[] = "primaryColor";
inline constexpr char kSecondaryColor[] = "secondaryColor";
inline constexpr char kTextColor[] = "textColor";
inline constexpr char kSecondaryTextColor[] = "secondaryTextColor";
inline constexpr char kTintColor[] = "tintColor";

// Profile selection file.
inline constexpr char kCurrentProfile[] = "currentProfile";
inline constexpr char kCurrentAppProfile[] = "currentAppProfile";
inline constexpr char kUserProfiles[] = "userProfiles";
inline constexpr char kUserAppProfiles[] = "userAppProfiles";

}  // namespace key

}  // namespace prefs
