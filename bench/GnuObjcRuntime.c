// Builds the yardstick class with libobjc's runtime API (see GnuObjcRuntime.h).
#include <objc/runtime.h>

static long counterValue(id self, SEL cmd) {
    (void)self;
    (void)cmd;
    return 1;
}

void* gnuObjcMakeCounter(void) {
    // The class is built only on the first call; later calls reuse the registered class and add
    // just one instance.
    Class cls = objc_getClass("UmbraneBenchCounter");
    if (!cls) {
        cls = objc_allocateClassPair(Nil, "UmbraneBenchCounter", 0);
        if (!cls) return 0;
        // Registers counterValue, which always returns 1, as the method for selector value.
        class_addMethod(cls, sel_registerName("value"), (IMP)(void (*)(void))counterValue, "q@:");
        objc_registerClassPair(cls);
    }
    return class_createInstance(cls, 0);
}

const void* gnuObjcValueSelector(void) { return sel_registerName("value"); }
