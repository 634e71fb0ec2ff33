# Warnings for every target of this project; errors in CI builds.
add_compile_options(
  -Wall -Wextra -Wshadow=local -Wno-missing-field-initializers
  -Wconversion -Wsign-conversion -Wpedantic
  # C++ only: the embedded pictures are C sources.
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
if(TAVREL_WERROR)
  add_compile_options(-Werror)
endif()
