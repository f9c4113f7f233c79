#include "common/Hooks.h"

#include "common/Foundation.h"
#include "common/Host.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <cstdint>
#include <utility>
#include <vector>

namespace hooks {

namespace {

struct HookRecord {
    Class target;
    SEL selector;
    IMP previous;    // the slot: none for an added override
    Class saved;     // the target's superclass at install time
};

// Every hook installed in this process, by replacement implementation. One
// replacement may serve several classes; the nearest to the receiver wins.
// Every hooked call looks here, so the keys are a dense open-addressing array
// over a power of two (kept at most half full, probed with a multiplicative
// hash), apart from the records they lead to.
class HookTable : public host::SlotBase {
public:
    const std::vector<HookRecord>* find(IMP replacement) const {
        if (keys_.empty()) return nullptr;
        for (std::size_t i = start(replacement);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == replacement) return &records_[i];
            if (!keys_[i]) return nullptr;
        }
    }

    std::vector<HookRecord>& recordsFor(IMP replacement) {
        if ((used_ + 1) * 2 > keys_.size()) grow();
        for (std::size_t i = start(replacement);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == replacement) return records_[i];
            if (keys_[i]) continue;
            ++used_;
            keys_[i] = replacement;
            return records_[i];
        }
    }

private:
    std::size_t start(IMP replacement) const {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(replacement));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (keys_.size() - 1);
    }

    void grow() {
        std::vector<IMP> oldKeys = std::move(keys_);
        std::vector<std::vector<HookRecord>> oldRecords = std::move(records_);
        std::size_t size = oldKeys.empty() ? 64 : oldKeys.size() * 2;
        keys_.assign(size, nullptr);
        records_ = std::vector<std::vector<HookRecord>>(size);
        used_ = 0;
        for (std::size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i]) recordsFor(oldKeys[i]) = std::move(oldRecords[i]);
    }

    std::vector<IMP> keys_;
    std::vector<std::vector<HookRecord>> records_;
    std::size_t used_ = 0;
};

}  // namespace

bool registerHook(Class target, SEL s, IMP replacement, IMP* slot) {
    if (!target || !s) return false;
    for (Class k = target; k; k = host::superclass(k)) {
        for (Method m : host::ownMethods(k)) {
            if (host::methodName(m) != s) continue;
            if (k == target) {
                *slot = host::methodImplementation(m);
                *slot = host::setImplementation(m, replacement);
                return true;
            }
            return host::addMethod(target, s, replacement, host::methodTypeEncoding(m));
        }
    }
    return false;
}

namespace {

#ifdef UMBRANE_CHECK_SENDS
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

// The record of the receiver's nearest class that carries the replacement for
// `s`, or none.
const HookRecord* nearestRecord(const std::vector<HookRecord>& records, id self, SEL s) {
    for (Class c = host::classOf(self); c; c = host::superclass(c)) {
        auto found = std::find_if(records.begin(), records.end(),
                                  [&](const HookRecord& r) { return r.target == c && r.selector == s; });
        if (found != records.end()) return &*found;
    }
    return nullptr;
}

}  // namespace

IMP previousImplementation(IMP replacement, id self, SEL s) {
    const std::vector<HookRecord>* records = host::processState<HookTable>().find(replacement);
    if (!records || records->empty()) return nullptr;
    // A replacement installed once needs no search, except in checked builds,
    // which make sure the receiver really carries it.
    const HookRecord* record =
        self && (records->size() > 1 || kChecked) ? nearestRecord(*records, self, s) : &records->front();
    if (!record) {
        // A replacement running for an object none of whose classes it was
        // installed on, or under another selector: a wrong call, which the
        // first record would only hide.
        if (kChecked) {
            std::fprintf(stderr, "hooks: the replacement for %s runs for a %s, whose classes do not carry it\n",
                         sel_getName(s), host::className(host::classOf(self)));
            std::abort();
        }
        record = &records->front();
    }
    if (record->previous) return record->previous;
    return host::implementationLookup(record->saved, s);
}

namespace detail {

constinit thread_local PreviousEntry previousCache[kPreviousCacheSize];

IMP fillPrevious(IMP replacement, id self, SEL s) {
    // The epoch is read first: a change made while looking up leaves the
    // entry stale rather than wrongly current.
    std::uint64_t epoch = host::detail::methodEpoch.load(std::memory_order_relaxed);
    IMP imp = previousImplementation(replacement, self, s);
    Class cls = host::detail::classOfObject(self);
    PreviousEntry* set = previousSet(replacement, cls, s);
    set[1] = set[0];
    set[0] = {replacement, cls, s, imp, epoch};
    return imp;
}

IMP fillClassImplementation(Class cls, SEL s) {
    std::uint64_t epoch = host::detail::methodEpoch.load(std::memory_order_relaxed);
    IMP imp = host::implementationLookup(cls, s);
    if (!imp) return nullptr;
    host::detail::SendCacheEntry& entry = host::detail::sendCacheEntry(cls, s);
#ifdef UMBRANE_CHECK_SENDS
    entry = {cls, s, imp, epoch, host::methodTypeEncoding(host::methodLookup(cls, s))};
#else
    entry = {cls, s, imp, epoch};
#endif
    return imp;
}

IMP fillDisplaced(IMP replacement, id self, SEL s, DisplacedAnswer& answer) {
    std::uint64_t epoch = host::detail::methodEpoch.load(std::memory_order_relaxed);
    const std::vector<HookRecord>* records = host::processState<HookTable>().find(replacement);
    // Checked builds ask by receiver, so that every class is checked to carry it.
    bool one = !kChecked && records && records->size() == 1;
    IMP imp = one ? previousImplementation(replacement, self, s) : nullptr;
    answer = {host::detail::currentSlots.process, epoch, imp, !one};
    return one ? imp : cachedPrevious(replacement, self, s);
}

}  // namespace detail

namespace {

bool inherits(Class cls, Class ancestor) {
    for (Class c = cls; c; c = host::superclass(c))
        if (c == ancestor) return true;
    return false;
}

}  // namespace

Group& Group::hookOn(Class cls, const char* selector, IMP replacement) {
    if (!cls) return *this;
    SEL s = sel(selector);
    auto& records = host::processState<HookTable>().recordsFor(replacement);
    for (const HookRecord& r : records) {
        if (r.selector != s || !(inherits(cls, r.target) || inherits(r.target, cls))) continue;
        std::fprintf(stderr, "hooks: one replacement for %s on both %s and %s, which inherit from each other\n",
                     selector, host::className(cls), host::className(r.target));
        std::abort();
    }
    IMP slot = nullptr;
    if (!registerHook(cls, s, replacement, &slot)) return *this;
    records.push_back(HookRecord{cls, s, slot, host::superclass(cls)});
    ++hooks_;
    return *this;
}

Group& Group::addOn(Class cls, const char* selector, IMP imp, const char* types) {
    if (cls && host::addMethod(cls, sel(selector), imp, types)) ++added_;
    return *this;
}

// --- generated properties ----------------------------------------------------
//
// Each (class, property) pair gets its own getter and setter functions from a
// fixed pool, so that the functions know their storage slot without any lookup.

namespace {

constexpr std::size_t kPoolSize = 256;

// Each generated property keeps its value in a storage slot of its own kind
// (flag or object), numbered so that no two properties one object can reach
// share a slot: a new property takes the lowest slot that no ancestor of its
// class and no class below it uses. (Classes are named the same way in every
// process, so one numbering serves all.) `slots[N]` is the slot of pool entry N.
unsigned slots[kPoolSize];

struct SlotUse {
    std::uint64_t own = 0;    // slots of properties generated on this class
    std::uint64_t below = 0;  // ... on this class or any class below it
};

unsigned assignSlot(Class cls, bool boolean) {
    static auto* uses = new std::map<std::pair<std::string, bool>, SlotUse>;
    auto use = [&](Class c) -> SlotUse& { return (*uses)[{host::className(c), boolean}]; };
    std::uint64_t taken = use(cls).below;
    for (Class c = host::superclass(cls); c; c = host::superclass(c)) taken |= use(c).own;
    if (~taken == 0) {
        std::fprintf(stderr, "hooks: more than %u generated properties on %s\n", host::kGeneratedSlots,
                     host::className(cls));
        std::abort();
    }
    auto slot = static_cast<unsigned>(std::countr_one(taken));
    std::uint64_t bit = std::uint64_t{1} << slot;
    use(cls).own |= bit;
    for (Class c = cls; c; c = host::superclass(c)) use(c).below |= bit;
    return slot;
}

// The pool entry of (class, property), its slot assigned on first use.
std::size_t indexFor(Class cls, const char* name, bool boolean) {
    static auto* indices = new std::map<std::string, std::size_t>;
    std::string key = host::className(cls);
    key += '.';
    key += name;
    auto [it, inserted] = indices->emplace(std::move(key), indices->size());
    if (it->second >= kPoolSize) {
        std::fprintf(stderr, "hooks: too many generated properties\n");
        std::abort();
    }
    if (inserted) slots[it->second] = assignSlot(cls, boolean);
    return it->second;
}

template <std::size_t N>
bool boolGet(id self, SEL) {
    return host::generatedFlag(self, slots[N]);
}
template <std::size_t N>
void boolSet(id self, SEL, bool value) {
    host::setGeneratedFlag(self, slots[N], value);
}
template <std::size_t N>
id objectGet(id self, SEL) {
    return host::generatedValue(self, slots[N]);
}
template <std::size_t N>
void objectSet(id self, SEL, id value) {
    host::setGeneratedValue(self, slots[N], value);
}

template <std::size_t... N>
constexpr auto makePool(std::index_sequence<N...>) {
    struct Pool {
        std::array<IMP, kPoolSize> boolGetters, boolSetters, objectGetters, objectSetters;
    };
    return Pool{{reinterpret_cast<IMP>(&boolGet<N>)...},
                {reinterpret_cast<IMP>(&boolSet<N>)...},
                {reinterpret_cast<IMP>(&objectGet<N>)...},
                {reinterpret_cast<IMP>(&objectSet<N>)...}};
}

const auto& pool() {
    static const auto p = makePool(std::make_index_sequence<kPoolSize>{});
    return p;
}

std::string setterName(const char* name) {
    std::string s = "set";
    s += name;
    s[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[3])));
    return s + ":";
}

// The generated encodings, from the formats "%s@:" and "v@:%s".
std::string encodingFor(const char* format, char marker) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, std::string(1, marker).c_str());
    return buffer;
}

bool addProperty(Class cls, const char* name, bool boolean) {
    if (!cls) return false;
    std::size_t n = indexFor(cls, name, boolean);
    const auto& p = pool();
    char marker = boolean ? 'B' : '@';
    bool got = host::addMethod(cls, sel(name), boolean ? p.boolGetters[n] : p.objectGetters[n],
                               encodingFor("%s@:", marker).c_str());
    bool set = host::addMethod(cls, sel(setterName(name).c_str()), boolean ? p.boolSetters[n] : p.objectSetters[n],
                               encodingFor("v@:%s", marker).c_str());
    return got || set;
}

}  // namespace

bool addBoolProperty(Class cls, const char* name) { return addProperty(cls, name, true); }
bool addObjectProperty(Class cls, const char* name) { return addProperty(cls, name, false); }

Group& Group::boolProperty(const char* className, const char* name) {
    if (addBoolProperty(host::lookUpClass(className), name)) added_ += 2;
    return *this;
}

Group& Group::objectProperty(const char* className, const char* name) {
    if (addObjectProperty(host::lookUpClass(className), name)) added_ += 2;
    return *this;
}

Group& Group::properties(const char* className, std::initializer_list<const char*> booleans,
                         std::initializer_list<const char*> objects) {
    for (const char* b : booleans) boolProperty(className, b);
    for (const char* o : objects) objectProperty(className, o);
    return *this;
}

}  // namespace hooks
