# Warnings for every target of this project; errors in CI builds.
add_compile_options(
  -Wall -Wextra -Wno-missing-field-initializers
  -Wconversion -Wsign-conversion -Wpedantic
  # C++ only: the embedded pictures are C sources.
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
# clang (the fuzz preset) has no -Wshadow=local; the GCC builds cover it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wshadow=local)
endif()
if(TAVREL_WERROR)
  add_compile_options(-Werror)
endif()
