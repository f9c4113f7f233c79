# The page `umbrane serve` shows is compiled into the command, so the program
# never reads the source tree at run time and serves nothing from the disk.
set(serve_asset_files ${CMAKE_SOURCE_DIR}/cli/serve/index.html ${CMAKE_SOURCE_DIR}/cli/serve/page.css
                      ${CMAKE_SOURCE_DIR}/cli/serve/page.js)
set(serve_assets_cpp ${CMAKE_BINARY_DIR}/generated/ServeAssetFiles.cpp)
set(serve_assets_body "")
set(serve_assets_entries "")
set(serve_assets_index 0)
foreach(asset ${serve_asset_files})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asset})
  get_filename_component(name ${asset} NAME)
  get_filename_component(extension ${asset} LAST_EXT)
  if(extension STREQUAL ".html")
    set(type "text/html; charset=utf-8")
  elseif(extension STREQUAL ".css")
    set(type "text/css; charset=utf-8")
  else()
    set(type "text/javascript; charset=utf-8")
  endif()
  file(READ ${asset} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND serve_assets_body "const unsigned char file${serve_assets_index}[] = {${bytes}};\n")
  string(APPEND serve_assets_entries
         "    {\"${name}\", \"${type}\", {reinterpret_cast<const char*>(file${serve_assets_index}), sizeof file${serve_assets_index}}},\n")
  math(EXPR serve_assets_index "${serve_assets_index} + 1")
endforeach()
file(CONFIGURE OUTPUT ${serve_assets_cpp} CONTENT "// Generated from cli/serve/ when the build is configured.
#include \"cli/ServeAssets.h\"

namespace cli::serve {
namespace {
@serve_assets_body@}  // namespace

std::span<const Asset> assets() {
    static const Asset all[] = {
@serve_assets_entries@    };
    return all;
}

}  // namespace cli::serve
" @ONLY)
target_sources(umbrane_cli PRIVATE ${serve_assets_cpp})
