# Every dependency comes from Debian's packages (scripts/setup-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(RapidJSON REQUIRED)
pkg_check_modules(GMPXX REQUIRED IMPORTED_TARGET gmpxx gmp)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
if(NOT EMSCRIPTEN)  # the browser build packages its font, and has no ALSA to quieten
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    # Asked where SDL cannot tell whether a full-screen switch took (libsdl2-dev brings it).
    find_package(X11)
    find_package(ALSA REQUIRED)
endif()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(Threads REQUIRED)
# The browser build links static libraries: cairo needs pixman, libpng and zlib named too.
if(EMSCRIPTEN)
    set_property(TARGET PkgConfig::CAIRO APPEND PROPERTY INTERFACE_LINK_OPTIONS
        ${CAIRO_STATIC_LDFLAGS})
endif()
# The browser build's SDL libraries are static only, under names of their own.
foreach(library SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    if(NOT TARGET ${library} AND TARGET ${library}-static)
        add_library(${library} ALIAS ${library}-static)
    endif()
endforeach()

# RapidJSON's Debian config only sets a variable; wrap it in a target so its headers are SYSTEM.
add_library(icefish_rapidjson INTERFACE)
target_include_directories(icefish_rapidjson SYSTEM INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
target_compile_definitions(icefish_rapidjson INTERFACE RAPIDJSON_HAS_STDSTRING=1)
