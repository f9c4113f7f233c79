// UMBAdvancedListController and UMBAdvancedApplicationListController: the
// blur-profile and app-profile editors. Rebuilt each time they appear: the
// current profile with links to select and copy it, the custom switch, and
// the custom values edited on the page.
#include "settings/Pages.h"

#include "common/Foundation.h"
#include "common/SettingsPaths.h"
#include "settings/PageClass.h"
#include "settings/PageKit.h"
#include "settings/ProfileStore.h"
#include "settings/SettingRows.h"

#include <string>

namespace pages {

namespace {

using namespace prefs::key;

// Holds everything that differs between the two editor pages. Each template below is instantiated
// once per Editor constant, so one set of functions serves both classes.
struct Editor {
    const char* className;
    profiles::Kind kind;
    const char* customKey;
    const char* customSubtitle;  // none for the app editor
    const char* selectionPage;
    // Fills the page's third block with the editable values: blurRows for blur profiles, colorRows
    // for app profiles.
    void (*customRows)(id container);
};

struct SwitchSpec {
    const char* key;
    const char* header;
    const char* subtitle;
};

struct SliderSpec {
    const char* key;
    const char* title;
    // The slider's upper end; sliderRow sends no maximum when this is 1.
    double maximum;
};

constexpr SwitchSpec kBlurSwitches[] = {
    {kUsesColorBurnTintView, "Burn Tint View", "Enable burn tint view."},
    {kUsesColorTintView, "Color Tint View", "Enable colour tint view."},
    {kUsesDarkeningTintView, "Dark Tint View", "Enable darkening tint view."},
    {kUsesGrayscaleTintView, "Grey Tint View", "Enable greyscale tint view."},
    {kUsesColorOffset, "Color Offset", "Enable color offset."},
    {kLightenGrayscaleWithSourceOver, "Lighten Greyscale", "Lighten grey tint view based on background."},
};

constexpr SliderSpec kBlurSliders[] = {
    {kColorBurnTintAlpha, "Color Burn Tint Alpha.", 1},
    {kColorBurnTintLevel, "Color Burn Tint Level.", 1},
    {kColorOffsetAlpha, "Color Offset Alpha.", 1},
    {kDarkeningTintHue, "Darkening Tint Hue.", 1},
    {kDarkeningTintSaturation, "Darkening Tint Saturation.", 1},
    {kColorTintAlpha, "Color Tint Alpha.", 1},
    {kColorTintMaskAlpha, "Color Tint Mask Alpha.", 1},
    {kDarkeningTintAlpha, "Darkening Tint Alpha.", 1},
    {kDarkeningTintBrightness, "Darkening Tint Brightness.", 1},
    {kGrayscaleTintAlpha, "Greyscale Tint Brightness.", 1},
    {kGrayscaleTintLevel, "Greyscale Tint Level.", 1},
    {kSaturationDeltaFactor, "Saturation Delta Factor.", 25},
    {kBlurRadius, "Blur Radius.", 50},
    {kHeaderOverlayAlpha, "Header Overlay Alpha.", 1},
    {kBodyOverlayAlpha, "Body Overlay Alpha.", 1},
};

struct ColorSpec {
    const char* key;
    const char* header;
};

constexpr ColorSpec kColors[] = {
    {kPrimaryColor, "Primary Color"},
    {kSecondaryColor, "Secondary Color"},
    {kTextColor, "Text Color"},
    {kSecondaryTextColor, "Secondary Text Color"},
    {kTintColor, "Tint Color"},
};

void blurRows(id container) {
    // Switches come before sliders, each in table order, and every blur switch passes true as its
    // fallback.
    for (const SwitchSpec& s : kBlurSwitches) pagekit::addRow(container, settingSwitch(s.key, true, s.header, s.subtitle));
    for (const SliderSpec& s : kBlurSliders) pagekit::addRow(container, settingSlider(s.key, s.title, s.maximum));
}

void colorRows(id container) {
    for (const ColorSpec& c : kColors) pagekit::addRow(container, settingColor(c.key, c.header));
}

// These constants are the template arguments of defineEditor, so they need static storage duration
// at namespace scope.
const Editor kBlurEditor = {kAdvancedListController, profiles::Kind::Blur, kEnableCustomBlur,
                            "Use custom settings for blur.", kSelectProfileListController, &blurRows};
const Editor kAppEditor = {kAdvancedApplicationListController, profiles::Kind::App, kEnableCustomApps, nullptr,
                           kSelectAppProfileListController, &colorRows};

// Spaces and tabs only, as the copy dialog strips them.
std::string trimBlanks(const std::string& s) {
    std::size_t begin = s.find_first_not_of(" \t");
    // An all-blank name such as "   " gives an empty string, which the Copy handler then ignores.
    // For example, "  Night \t" has its first non-blank at 2 and last at 6, so the substring is
    // (2, 5) = "Night".
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

// "Copy Profile": one text field, "Cancel", then "Copy", which hands the
// trimmed name to the editor unless it is empty.
id copyDialog(id editor) {
    id dialog = pagekit::alert(profiles::kCopyTitle, "Enter new profile name");
    pagekit::addTextField(dialog);
    pagekit::addAction(dialog, "Cancel", pagekit::ActionStyle::Cancel, nullptr);
    // The dialog owns its actions, so the handler holds the dialog unretained;
    // the editor owns the dialog through its row.
    pagekit::addAction(dialog, "Copy", pagekit::ActionStyle::Default, [editor, dialog] {
        std::string name = trimBlanks(pagekit::firstTextFieldText(dialog));
        if (name.empty()) return;
        // The name reaches the editor as a message, so copying, refreshing and any failure alert
        // all happen in makeCopyWithName:.
        send<void>(editor, sel("makeCopyWithName:"), ns::stringWithBytes(name));
    });
    return dialog;
}

template <const Editor& E>
void Editor_viewWillAppear(id self, SEL, bool animated) {
    superViewWillAppear(self, E.className, animated);
    // The page is rebuilt on every appearance, after the kit's own viewWillAppear:, so a profile
    // chosen on the selection page shows when the editor returns.
    send<void>(self, sel("configure"));
}

template <const Editor& E>
void Editor_configure(id self, SEL) {
    std::string name = profiles::currentProfileName(E.kind);
    // The identifier is the kind's user-copy prefix followed by the current name.
    std::string identifier = profiles::info(E.kind).userCopyPrefix + name;
    send<void>(self, sel("configureWithName:identifier:"), ns::string(name), ns::string(identifier));
}

template <const Editor& E>
void Editor_configureWithName(id self, SEL, id name, id) {
    // The old blocks are cleared first, so repeated configure calls replace the page rather than
    // stacking another copy of every block.
    pagekit::clearBlocks(self);
    // The select row's subtitle shows the current profile name.
    id select = pagekit::pageLinkRow("Select Profile", ns::utf8(name).c_str());
    id copy = pagekit::pageLinkRow("Copy Profile", "Make a new profile based on this profile");
    pagekit::insertBlock(self, pagekit::container({select, copy}));
    pagekit::insertBlock(self, pagekit::container({settingSwitch(E.customKey, false, "Enable Settings", E.customSubtitle)}));
    id custom = pagekit::container({});
    E.customRows(custom);
    pagekit::insertBlock(self, custom);
    // A fresh selection page and a fresh copy dialog are attached on every rebuild.
    pagekit::setViewController(select, host::make(E.selectionPage));
    pagekit::setViewController(copy, copyDialog(self));
    // With a layout pass, so the rebuilt blocks are laid out at once.
    pagekit::repositionBlocks(self, true);
}

template <const Editor& E>
void Editor_makeCopyWithName(id self, SEL, id name) {
    // On success the stored current profile becomes the new copy, so configure shows its name. On
    // failure the page stays as it was and an alert shows the store's message with a single OK
    // button.
    profiles::CopyResult result = profiles::copyProfile(E.kind, ns::utf8Bytes(name));
    if (result.ok) {
        send<void>(self, sel("configure"));
        return;
    }
    id failure = pagekit::alert(profiles::kCopyTitle, result.message.c_str());
    pagekit::addAction(failure, "OK", pagekit::ActionStyle::Cancel, nullptr);
    pagekit::present(self, failure);
}

template <const Editor& E>
void defineEditor() {
    // The rows shown are built in configureWithName:identifier:, while specifiers still come from
    // cachedSpecifiers as on every page.
    definePage(E.className, {
                                method<&Editor_viewWillAppear<E>>("viewWillAppear:"),
                                method<&Editor_configure<E>>("configure"),
                                method<&Editor_configureWithName<E>>("configureWithName:identifier:"),
                                method<&Editor_makeCopyWithName<E>>("makeCopyWithName:"),
                                method<&cachedSpecifiers>("specifiers"),
                            });
}

}  // namespace

void defineEditorPages() {
    // Each call registers one class: the blur editor first, then the app editor.
    defineEditor<kBlurEditor>();
    defineEditor<kAppEditor>();
}

}  // namespace pages
