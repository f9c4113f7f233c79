// The master dark-mode setting as both quick toggles read it: "enabled" of the
// settings file, read afresh at each query; on when the file or key is missing.
#pragma once

namespace toggles {

bool darkModeSetting();

}  // namespace toggles
