// One process's class table: lookup by name, run-time class creation, method
// addition and replacement with cache invalidation, and instantiation.
#pragma once

#include "sim/runtime/ClassRecord.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sim {

class Runtime {
public:
    Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Class lookUp(const std::string& name) const;

    // A class and its metaclass, not yet registered. None when the name is taken.
    Class allocateClass(Class superclass, const std::string& name);
    void registerClass(Class cls);
    // Allocates and registers in one step, for the host's own classes.
    Class defineClass(const std::string& name, const std::string& superName, Factory factory = nullptr,
                      Destroyer destroyer = nullptr);

    bool addMethod(Class cls, SEL s, IMP imp, const char* types);
    IMP setImplementation(Method m, IMP imp);
    Method lookUpMethod(Class cls, SEL s) const;

    // Slow path of message lookup: walks the chain and fills `cls`'s cache.
    const MethodCache::Entry* resolve(Class cls, SEL s);

    // A new instance (+1) of `cls`, owned by the current process.
    id instantiate(Class cls);

    const std::vector<Class>& classes() const { return all_; }

private:
    void flushCaches();

    std::unordered_map<std::string, Class> byName_;
    std::vector<Class> all_;  // every class and metaclass, registered or not
    std::vector<std::unique_ptr<ClassRecord>> owned_;
};

}  // namespace sim
