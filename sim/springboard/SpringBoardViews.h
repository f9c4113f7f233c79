// SpringBoard's private view classes that the lock screen, the home screen,
// folders, Control Center and the Today view are built from: superclass,
// instance variables and stored properties, one table row each. Behaviour
// lives elsewhere (material views and backdrops in their own frameworks).
//
// A class the process already has (declared by a framework with real
// behaviour) is left as it is, so these rows never shadow a fuller one.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installSpringBoardViews(Runtime& rt);

}  // namespace sim
