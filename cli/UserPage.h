// A user's own web page for the browser application (`render --page FILE`):
// the page is copied into the device's Safari folder and the browser loads
// it from there; the files beside it that the page asks for while it draws
// are copied in as it asks (streamed, within the page's size limit). From
// then on the page is outside input: it reaches nothing but those files.
#pragma once

#include "sim/device/Device.h"

#include <filesystem>
#include <string>

namespace cli {

// The device folder the page and its files are copied into.
inline constexpr const char* kUserPageFolder = "/var/mobile/Library/Safari/";

// A page read and checked, not yet copied in.
struct UserPage {
    std::filesystem::path file;
    std::string name;  // its file name in the device folder
    std::string bytes;
};

// Reads the page; throws Failure when it cannot be read or names no file.
UserPage readUserPage(const std::filesystem::path& file);

// Copies the page in and makes the browser application load it; throws
// Failure when it cannot be copied.
void useUserPage(sim::Device& device, const UserPage& page);

// Forgets the page: the browser application shows its own again.
void forgetUserPage();

}  // namespace cli
