file(GLOB_RECURSE layered_files CONFIGURE_DEPENDS src/*.h src/*.cpp)
add_custom_command(
  OUTPUT layers.stamp
  COMMAND "${CMAKE_COMMAND}" "-DROOT=${PROJECT_SOURCE_DIR}/src" -P "${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake"
  COMMAND "${CMAKE_COMMAND}" -E touch layers.stamp
  DEPENDS ${layered_files} cmake/check_layers.cmake
  COMMENT "Checking that includes point one way")
add_custom_target(layers DEPENDS layers.stamp)

# A static library of every source under FOLDERS except a main.cpp.
function(vornic_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES")
  list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDERS})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# An executable of the files that match SOURCES.
function(vornic_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_SOURCES})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_USES})
  add_dependencies(${name} layers)
endfunction()
