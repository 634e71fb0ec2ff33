# Warnings for every target of this project; errors in CI builds.
add_compile_options(
  -Wall -Wextra -Wno-missing-field-initializers
  -Wconversion -Wsign-conversion -Wpedantic
  # C++ only: the embedded pictures are C sources.
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  # Dead code found for free: a function with external linkage that no
  # header declares is either used in its own file alone (and belongs in an
  # anonymous namespace, where -Wunused-function sees it) or not at all; an
  # unused constant of a file's own (below, as each compiler spells it).
  $<$<COMPILE_LANGUAGE:CXX>:-Wmissing-declarations>)
# clang (the fuzz preset) has no -Wshadow=local; the GCC builds cover it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Level 1: a file's own constants, not every unused one of a header.
  add_compile_options(-Wshadow=local $<$<COMPILE_LANGUAGE:CXX>:-Wunused-const-variable=1>)
endif()
# clang also sees members and templates nothing uses.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wunused-const-variable> -Wunused-member-function
                      -Wunused-template)
endif()
if(TAVREL_WERROR)
  add_compile_options(-Werror)
endif()
