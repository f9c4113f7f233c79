// `UmbraneSystemController`: the dark-mode controller that lives in
// SpringBoard. Other deliverables in SpringBoard find it by class name:
//
//   id c = send<id>(host::lookUpClass("UmbraneSystemController"), sel("sharedInstance"));
//   send<void>(c, sel("disableDarkMode"));
//
// `sharedInstance` is none until SpringBoard finishes launching.
#pragma once

#include "common/Runtime.h"

namespace umbranexi {

// Creates and registers the class as a subclass of `NSObject`. Returns it, or
// none when the process lacks `NSObject` or already has a class of that name.
Class createControllerClass();

}  // namespace umbranexi
