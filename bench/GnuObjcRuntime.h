// GCC's Objective-C runtime (libobjc), as the yardstick for message sends: an
// instance of a root class made with the runtime API, answering "value".
#pragma once

extern "C" {

using GnuValueImp = long (*)(void* self, const void* selector);

// Creates the class and one instance; none when the runtime refuses.
void* gnuObjcMakeCounter(void);
const void* gnuObjcValueSelector(void);
// libobjc's own lookup, declared here with the types this benchmark uses
// (the runtime's headers clash with the host contract's names).
GnuValueImp objc_msg_lookup(void* receiver, const void* selector);
}
