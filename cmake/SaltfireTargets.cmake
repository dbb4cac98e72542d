# Strictness for our own targets only; third-party code keeps its own warnings.
function(saltfire_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(SALTFIRE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(SALTFIRE_EDITOR)
    target_compile_definitions(${target} PUBLIC SALTFIRE_EDITOR=1)
  endif()
endfunction()

# add_library plus its saltfire:: alias and our defaults.
function(saltfire_library name)
  add_library(${name} STATIC)
  add_library(saltfire::${name} ALIAS ${name})
  saltfire_target_defaults(${name})
endfunction()

# One GoogleTest binary per area, discovered by ctest. LAUNCHER runs the binary through a command (for
# discovery too), as scripts/with-display does for tests that need a display.
function(saltfire_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LAUNCHER")
  add_executable(${name})
  if(ARG_LAUNCHER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_LAUNCHER}")
  endif()
  saltfire_target_defaults(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  set(properties ENVIRONMENT "SALTFIRE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  if(ARG_LAUNCHER)
    # Launched tests may each start a virtual display; one at a time keeps parallel ctest runs from racing.
    list(APPEND properties RESOURCE_LOCK saltfire_launcher)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES ${properties})
endfunction()
