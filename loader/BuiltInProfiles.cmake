# The profile files of settings/profiles/ are compiled into the loader, so the
# program never reads the source tree at run time and works wherever it lies.
file(GLOB builtin_profile_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/settings/profiles/*/*.plist)
list(SORT builtin_profile_files)
set(builtin_profiles_cpp ${CMAKE_BINARY_DIR}/generated/BuiltInProfileFiles.cpp)
set(builtin_profiles_body "")
set(builtin_profiles_index 0)
foreach(profile ${builtin_profile_files})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${profile})
  get_filename_component(folder ${profile} DIRECTORY)
  get_filename_component(kind ${folder} NAME)
  get_filename_component(name ${profile} NAME)
  file(READ ${profile} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND builtin_profiles_body "const unsigned char file${builtin_profiles_index}[] = {${bytes}};\n")
  list(APPEND builtin_profiles_entries
       "    {\"${kind}\", \"${name}\", {reinterpret_cast<const char*>(file${builtin_profiles_index}), sizeof file${builtin_profiles_index}}},\n")
  math(EXPR builtin_profiles_index "${builtin_profiles_index} + 1")
endforeach()
list(JOIN builtin_profiles_entries "" builtin_profiles_table)
file(CONFIGURE OUTPUT ${builtin_profiles_cpp} CONTENT "// Generated from settings/profiles/ when the build is configured.
#include \"loader/BuiltInProfiles.h\"

namespace loader {
namespace {
@builtin_profiles_body@}  // namespace

const std::vector<ProfileFile>& builtInProfileFiles() {
    static const std::vector<ProfileFile> files = {
@builtin_profiles_table@    };
    return files;
}

}  // namespace loader
" @ONLY)
target_sources(umbrane_loader PRIVATE ${builtin_profiles_cpp})
