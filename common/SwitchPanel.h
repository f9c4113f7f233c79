// The switch panel's data-source role: the messages the switch-panel service
// sends to the principal object of a switch bundle. Each carries the switch's
// identifier (an NSString), so that one bundle could serve several switches.
//
//   title:  `titleForIdentifier:`        -> NSString
//   state:  `stateForIdentifier:`        -> NSInteger, a SwitchState
//   apply:  `applyState:forIdentifier:`  (NSInteger, NSString) -> nothing
#pragma once

namespace switchpanel {

enum SwitchState : long { kSwitchStateOff = 0, kSwitchStateOn = 1 };

inline constexpr char kTitleForIdentifier[] = "titleForIdentifier:";
inline constexpr char kStateForIdentifier[] = "stateForIdentifier:";
inline constexpr char kApplyStateForIdentifier[] = "applyState:forIdentifier:";

}  // namespace switchpanel
