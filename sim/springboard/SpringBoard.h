// SpringBoard's application object and FrontBoard's system service, which
// exist only in the SpringBoard process.
#pragma once

#include "sim/device/Device.h"

namespace sim {

bool livesInSpringBoard(const Device& device, const Identity& identity);

// Declares `SpringBoard` (a `UIApplication`) and `FBSystemService`.
void installSpringBoard(Runtime& rt);

// SpringBoard finishing its launch: the application object is made and sent
// `applicationDidFinishLaunching:`.
void finishSpringBoardLaunch(Process& springBoard);

}  // namespace sim
