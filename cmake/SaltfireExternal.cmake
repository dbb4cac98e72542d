# Third-party libraries from Debian's packages, bundled behind INTERFACE targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt 9 REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
# Asio and Beast, header-only, for the backend's HTTP front.
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
# SDL2 is always there (preference path, audio's dummy driver); the window and GL only when windowed.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
if(SALTFIRE_WINDOWED)
  find_package(OpenGL REQUIRED)
endif()

# Recast/Detour ship no CMake or pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(saltfire_recast INTERFACE)
target_include_directories(saltfire_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(saltfire_recast INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(saltfire_stb INTERFACE)
target_include_directories(saltfire_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
# Debian builds the implementations into libstb.
target_link_libraries(saltfire_stb INTERFACE stb)

add_library(saltfire_external INTERFACE)
target_link_libraries(saltfire_external INTERFACE nlohmann_json::nlohmann_json glm::glm fmt::fmt Threads::Threads)
