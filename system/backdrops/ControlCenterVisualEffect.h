// `HRDUIControlCenterVisualEffect`, the library's own visual effect: style 0
// gives Control Center's dark vibrant look ("vibrantDark"), any other style
// an empty configuration. Registered when the library loads; nothing in the
// library makes one, it is there for outside callers.
#pragma once

namespace umbranexi::backdrops {

inline constexpr const char* kControlCenterEffectClass = "HRDUIControlCenterVisualEffect";

// Creates and registers the class under `UIVisualEffect`; does nothing where
// that class is missing or the class already exists.
void registerControlCenterVisualEffect();

}  // namespace umbranexi::backdrops
