// Private classes that need only a superclass, instance variables and stored
// properties are declared as data, one line each:
//
//   sim::declare(rt, "SBDockView", "UIView", {"_backgroundView"}, {"backgroundView"});
//
//   const sim::PrivateClass kSpringBoardClasses[] = {...};
//   sim::declare(rt, kSpringBoardClasses);
//
// An object property "name" is also the instance variable "_name", as a
// synthesised property is; instances are those of the superclass's C++ type.
#pragma once

#include "sim/runtime/Runtime.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace sim {

struct PrivateClass {
    const char* name;
    const char* superclass;
    std::vector<const char*> ivars = {};         // object instance variables ("_backdropView")
    std::vector<const char*> objects = {};       // stored object properties ("backdropView")
    std::vector<const char*> bools = {};         // stored BOOL properties
    std::vector<const char*> doubles = {};       // stored CGFloat properties
    std::vector<const char*> integers = {};      // stored NSInteger properties
    std::vector<const char*> integerIvars = {};  // 64-bit integer instance variables ("_options")
};

// Declares the class unless the process already has it; the superclass must exist.
Class declare(Runtime& rt, const PrivateClass& c);
void declare(Runtime& rt, std::span<const PrivateClass> table);
Class declare(Runtime& rt, const char* name, const char* superclass, std::initializer_list<const char*> ivars = {},
              std::initializer_list<const char*> objects = {});

}  // namespace sim
