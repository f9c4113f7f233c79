// One process's class table: lookup by name, run-time class creation, method
// addition and replacement with cache invalidation, and instantiation.
#pragma once

#include "sim/runtime/ClassRecord.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sim {

class Runtime {
public:
    Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Class lookUp(std::string_view name) const;
    // The same for a name that stays put, mostly a literal: hot paths look the
    // same few classes up again and again, so a found class is remembered by
    // the address of the name (and the name checked, in case the address was
    // reused for another).
    Class lookUp(const char* name) const;
    Class lookUp(const std::string& name) const { return lookUp(std::string_view(name)); }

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

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Class, NameHash, std::equal_to<>> byName_;
    // Registered classes by the address of a name they were found by. A
    // registered name keeps its class for as long as the runtime lives.
    struct RecentLookUp {
        const char* name = nullptr;
        Class cls = nullptr;
    };
    mutable std::array<RecentLookUp, 64> recent_{};
    std::vector<Class> all_;  // every class and metaclass, registered or not
    std::vector<std::unique_ptr<ClassRecord>> owned_;
};

}  // namespace sim
