# Third-party code. scripts/setup installs all of it; each line names the targets it provides.

find_package(PkgConfig REQUIRED)

find_package(Boost REQUIRED CONFIG)         # Boost::headers
find_package(CURL REQUIRED)                 # CURL::libcurl
find_package(embree 3 REQUIRED CONFIG)      # embree
find_package(Fontconfig REQUIRED)           # Fontconfig::Fontconfig
find_package(Freetype REQUIRED)             # Freetype::Freetype
find_package(GTest REQUIRED CONFIG)         # GTest::gmock_main
find_package(JPEG REQUIRED)                 # JPEG::JPEG
find_package(nlohmann_json REQUIRED CONFIG) # nlohmann_json::nlohmann_json
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL) # OpenGL::OpenGL, OpenGL::EGL
find_package(OpenSSL REQUIRED)              # OpenSSL::Crypto
find_package(PNG REQUIRED)                  # PNG::PNG
find_package(Protobuf REQUIRED)             # protobuf::libprotobuf, protobuf::protoc
find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets OpenGL WebKitWidgets Test) # Qt5::<component>
find_package(TBB REQUIRED CONFIG)           # TBB::tbb
find_package(Threads REQUIRED)              # Threads::Threads
find_package(tinyobjloader REQUIRED CONFIG) # tinyobjloader::tinyobjloader
find_package(ZLIB REQUIRED)                 # ZLIB::ZLIB

find_program(LUA_PROGRAM lua5.3 REQUIRED)

pkg_check_modules(Lemon REQUIRED IMPORTED_TARGET lemon)    # PkgConfig::Lemon
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.3-c++) # PkgConfig::Lua
pkg_check_modules(Qhull REQUIRED IMPORTED_TARGET qhull_r)  # PkgConfig::Qhull
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)     # PkgConfig::Zip

# Clipper, as <clipper.hpp>. Debian's binary has no Z coordinate, so it is compiled from source.
set(clipper_dir "${PROJECT_SOURCE_DIR}/build/deps/clipper")
if(NOT EXISTS "${clipper_dir}/clipper.cpp")
    message(FATAL_ERROR "Clipper's source is missing. Run scripts/setup, then configure again.")
endif()
add_library(Clipper SHARED "${clipper_dir}/clipper.cpp")
target_include_directories(Clipper SYSTEM PUBLIC "${clipper_dir}")
target_compile_definitions(Clipper PUBLIC use_xyz)
# Its sweeps take most of the time of thin walls and perimeters: -O3 makes them a few percent faster
# without touching a result, as it leaves floating-point arithmetic as it is.
target_compile_options(Clipper PRIVATE -w -O3)
