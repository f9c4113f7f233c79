// Property-list values as plain data: what settings and profile files hold.
//
// A `Dict` keeps its keys in insertion order; files are small (tens of keys),
// so lookups are linear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plist {

struct Value;

struct Data {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Data&, const Data&) = default;
};

// Seconds since 2001-01-01 00:00:00 UTC, as property lists store dates; files
// keep whole seconds.
struct Date {
    double seconds = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

using Array = std::vector<Value>;

class Dict {
public:
    const Value* get(const std::string& key) const;
    Value* get(const std::string& key);
    void set(const std::string& key, Value value);
    bool erase(const std::string& key);
    bool contains(const std::string& key) const { return get(key) != nullptr; }
    std::size_t size() const;
    bool empty() const;
    using Items = std::vector<std::pair<std::string, Value>>;
    // A dictionary of items read in order, as if each were set in turn (a key
    // repeated keeps its first place and its last value), in linear time.
    static Dict fromItems(Items items);
    Items::const_iterator begin() const;
    Items::const_iterator end() const;
    friend bool operator==(const Dict&, const Dict&);

private:
    Items items_;
};

struct Value {
    // Integers are signed; the unsigned alternative holds only those of 2^63
    // and more, which files may carry and a rewrite must keep.
    using Storage = std::variant<bool, std::int64_t, double, std::string, Data, Date, Array, Dict, std::uint64_t>;
    Storage v;

    Value() : v(false) {}
    Value(bool b) : v(b) {}
    Value(int i) : v(std::int64_t{i}) {}
    Value(long i) : v(std::int64_t{i}) {}
    Value(long long i) : v(std::int64_t{i}) {}
    Value(double d) : v(d) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(Data d) : v(std::move(d)) {}
    Value(Date d) : v(d) {}
    Value(Array a) : v(std::move(a)) {}
    Value(Dict d) : v(std::move(d)) {}

    template <class T>
    bool is() const { return std::holds_alternative<T>(v); }
    template <class T>
    const T* as() const { return std::get_if<T>(&v); }
    template <class T>
    T* as() { return std::get_if<T>(&v); }

    bool isNumber() const { return is<bool>() || is<std::int64_t>() || is<double>() || is<std::uint64_t>(); }

    friend bool operator==(const Value& a, const Value& b) { return a.v == b.v; }
};

// Defined here, where Value is complete (some standard libraries need it).
inline std::size_t Dict::size() const { return items_.size(); }
inline bool Dict::empty() const { return items_.empty(); }
inline Dict::Items::const_iterator Dict::begin() const { return items_.begin(); }
inline Dict::Items::const_iterator Dict::end() const { return items_.end(); }
inline bool operator==(const Dict& a, const Dict& b) { return a.items_ == b.items_; }

}  // namespace plist
