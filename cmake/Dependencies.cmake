# Every third-party library comes from Debian packages (see run.sh).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(RapidJSON REQUIRED)  # header-only; the server's JSON reader
find_package(box2d REQUIRED)
find_package(Threads REQUIRED)
# libcurl: only its headers at build time; engine/io/Http.cpp opens the library on the first request.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)

# Dear ImGui: static library from libimgui-dev (built against libstb); its SDL backends ship
# as example sources.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
set(IMGUI_INCLUDE_DIR /usr/include/imgui)
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
set(IMGUI_BACKEND_SOURCES
  ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp
  ${IMGUI_BACKEND_DIR}/imgui_impl_sdlrenderer.cpp)
set_source_files_properties(${IMGUI_BACKEND_SOURCES} PROPERTIES COMPILE_OPTIONS "-w")

add_library(match3_deps INTERFACE)
target_include_directories(match3_deps SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends ${RAPIDJSON_INCLUDE_DIRS}
  ${CURL_INCLUDE_DIRS})
target_link_libraries(match3_deps INTERFACE
  SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer
  pugixml::pugixml nlohmann_json::nlohmann_json box2d::box2d
  PkgConfig::SQLITE PkgConfig::IMGUI Threads::Threads ${CMAKE_DL_LIBS})
