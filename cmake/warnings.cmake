# Warnings for every target of this project; errors in CI builds.
add_compile_options(-Wall -Wextra -Wshadow=local -Wno-missing-field-initializers)
if(TAVREL_WERROR)
  add_compile_options(-Werror)
endif()
