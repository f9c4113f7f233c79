#include "sim/scenes/Scenes.h"

#include <array>

namespace scenes {

namespace {

constexpr std::array<Scene, 0> kScenes{};

}  // namespace

std::span<const Scene> all() { return kScenes; }

const Scene* find(std::string_view name) {
    for (const Scene& s : kScenes)
        if (name == s.name) return &s;
    return nullptr;
}

std::string names() {
    std::string out;
    for (const Scene& s : kScenes) out += (out.empty() ? "" : ", ") + std::string(s.name);
    return out;
}

const char* hostName(Host host) {
    switch (host) {
        case Host::SpringBoard: return "SpringBoard";
        case Host::Widget: return "widget extension";
        case Host::Settings: return "Settings";
        case Host::Application: return "application";
    }
    return "";
}

}  // namespace scenes
