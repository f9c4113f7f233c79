// `NSNotification`: what an object observer of a centre is sent, answering
// the name that was posted (and an object, none here).
#pragma once

#include "sim/runtime/Runtime.h"

#include <string>

namespace sim {

void installNotification(Runtime& rt);
// A new notification (autoreleased) named `name`.
id makeNotification(const std::string& name);

}  // namespace sim
