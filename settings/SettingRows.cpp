/*
 * Makes switch, slider and colour rows bound to the settings identifier and gives each a change
 * handler that feeds the row's new value to mirrorSetting. The converter passed to mirrored fixes
 * the stored type: a bool for switches, a double for sliders and UTF-8 text for colours. The row
 * writes the settings file itself, and the handler only adds the mirror write.
 */
#include "settings/SettingRows.h"

#include "common/Foundation.h"
#include "common/SettingsPaths.h"
#include "settings/PageKit.h"
#include "settings/SystemSettingsMirror.h"

#include <string>

namespace pages {

namespace {

// Passed unchanged to colorRow as the value the row shows while the key is missing.
constexpr char kColorFallback[] = "#FF000";

// The row owns the handler, so the handler holds the row unretained.
template <class Convert>
id mirrored(id row, const char* key, Convert convert) {
    // The key is copied into a std::string because the handler runs later, after this call has
    // returned.
    pagekit::setChangeHandler(row, [row, key = std::string(key), convert] {
        mirrorSetting(prefs::kSettingsIdentifier, key, convert(pagekit::rowValue(row)));
    });
    return row;
}

}  // namespace

// The fallback is the switch's state while the key is missing; each flip is also mirrored as a
// bool.
id settingSwitch(const char* key, bool fallback, const char* header, const char* subtitle) {
    id row = pagekit::switchRow(prefs::kSettingsIdentifier, key, fallback, header, subtitle);
    return mirrored(row, key, [](id value) { return plist::Value(ns::boolValue(value)); });
}

id settingSlider(const char* key, const char* title, double maximum) {
    id row = pagekit::sliderRow(prefs::kSettingsIdentifier, key, title, maximum);
    return mirrored(row, key, [](id value) { return plist::Value(ns::doubleValue(value)); });
}

id settingColor(const char* key, const char* header) {
    id row = pagekit::colorRow(key, prefs::kSettingsIdentifier, kColorFallback, header);
    return mirrored(row, key, [](id value) { return plist::Value(ns::utf8(value)); });
}

}  // namespace pages
