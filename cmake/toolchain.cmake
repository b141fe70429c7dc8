set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()
# mold links the checked build quickly. The game as players get it is linked by the system's own linker: this mold
# could place the protected part of the data of a program whose only thread-local values start at zero a few bytes
# before the data's first page, on a page that is not mapped, and such a program would not load. Its segments each on
# pages of their own keep that part inside the data.
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM AND VORNIC_CHECK)
  add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

# Thin archives only list their objects, which saves copying them at every change.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# A fused multiply-add rounds differently, and the game's ceilings make that visible.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 raises these falsely inside std::string and std::optional once it optimises.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

if(VORNIC_CHECK)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(-Werror -fno-omit-frame-pointer ${sanitizers})
  add_link_options(${sanitizers})
endif()
